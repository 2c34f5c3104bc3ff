// The place details screen: the bar with the place's name, its category line and the close item;
// the spinner alone for a place without details id; a screen opened before the catalogue filled
// when it arrives; the spinner stopping on a short text when the download gives up or brings no
// details for the place; and a picture of the screen on a phone against its reference.

#include "MapPOIDetailsTestSupport.h"

#include "map/MapNavigationCloseItem.h"
#include "map/MapPOIHoursCellView.h"
#include "platform/ui/TextMeasure.h"
#include "tests/support/PictureCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace detailstest;

// The helpers read the spinner, the content and the short text together, because the screen has to
// be in one state at a time: a check of the text alone would pass while the spinner still turned.
class MapPOIDetailsViewControllerTest : public DetailsTest {
protected:
    bool spinsWithoutContent()
    {
        auto& view = details();
        return view.activityIndicator->isAnimating() && view.mainView->isHidden() && view.noDetailsLabel->isHidden();
    }

    bool showsNoDetails()
    {
        auto& view = details();
        return !view.activityIndicator->isAnimating() && view.mainView->isHidden() && !view.noDetailsLabel->isHidden()
            && driver->isVisible(*view.noDetailsLabel);
    }

    // Advances the manual clock through the waits between attempts until the download is done;
    // false when it is not. While it waits to try again the screen keeps spinning.
    bool runDownloadToItsEnd()
    {
        // Bounds the loop: a step either moves the clock by one retry interval or gives the loop
        // up to 0.05 s of real time, so a download that gets nowhere ends as false after about 200
        // x 0.05 = 10 s.
        for (int step = 0; step < 200; ++step) {
            if (manager->loadState() != MapPOIDetailsManager::LoadState::Loading)
                return true;
            if (manager->isWaitingToRetry()) {
                window->layoutIfNeeded();
                EXPECT_TRUE(spinsWithoutContent()) << "between attempts";
                // The wait between attempts runs on the manual clock, so without this step it
                // would not end, however long the loop ran.
                clock.advance(MapPOIDetailsManager::RetryInterval);
            } else {
                // Stops as soon as a wait for the next attempt begins. When the download ends
                // instead, this times out and the state check at the top of the next step sees it.
                foundation::RunLoop::main().runUntil([&] { return manager->isWaitingToRetry(); }, 0.05);
            }
        }
        return false;
    }

    MapNavigationCloseItem* closeItem()
    {
        return screen->rightBarButtonItems.empty()
            ? nullptr
            : dynamic_cast<MapNavigationCloseItem*>(screen->rightBarButtonItems.front().get());
    }
};

TEST_F(MapPOIDetailsViewControllerTest, TheBarShowsTheNameAndCategoryLineAndCloseTellsTheDelegate)
{
    // No manager was made, so open() makes one and leaves it unstarted: the name and category come
    // from the stored place and need no catalogue.
    open(place(ShopPlace));
    auto& name = *screen->barTitleLabel;
    auto& category = *screen->barCategoryLabel;
    EXPECT_EQ(name.text(), "Tax Free");
    // The store was given "shopping" for code 40 and "pier a" for code 5; the bar joins them with
    // a slash, in capitals.
    EXPECT_EQ(category.text(), "SHOPPING / PIER A");
    EXPECT_NEAR(name.frame().size.width, ui::TextMeasure::lineWidth("Tax Free", name.font()), 1);
    EXPECT_NEAR(category.frame().origin.x, name.frame().maxX() + 8, 0.01);
    EXPECT_TRUE(driver->isVisible(name) && driver->isVisible(category)) << "in the bar";

    auto* close = closeItem();
    ASSERT_TRUE(close && close->closeButton);
    ASSERT_TRUE(driver->tap(*close->closeButton));
    EXPECT_EQ(closes.closes, 1);
}

TEST_F(MapPOIDetailsViewControllerTest, APlaceWithoutDetailsIdShowsTheSpinnerAndTheBarOnly)
{
    makeManager();
    // With the catalogue complete, a spinner cannot be put down to a download still under way.
    ASSERT_TRUE(download());
    for (auto item : {place(NoInfoPlace), MapPOIItemRef()}) {
        SCOPED_TRACE(item ? "no details id" : "no place");
        open(item);
        EXPECT_TRUE(spinsWithoutContent());
        EXPECT_EQ(screen->barTitleLabel->text(), item ? "Toilets" : "");
        auto* close = closeItem();
        ASSERT_TRUE(close);
        // Both screens report to the same counter, which already stands at 1 in the second round,
        // so the change is checked and not the total.
        const int before = closes.closes;
        ASSERT_TRUE(driver->tap(*close->closeButton)) << "the bar works";
        EXPECT_EQ(closes.closes, before + 1);
    }
}

TEST_F(MapPOIDetailsViewControllerTest, OpenedBeforeTheCatalogueItFillsItselfWhenTheCatalogueArrives)
{
    makeManager();
    open(place(PharmacyPlace));
    EXPECT_TRUE(spinsWithoutContent()) << "the catalogue has not come";

    manager->initilize();
    ASSERT_TRUE(waitFor([&] { return !details().mainView->isHidden(); }));
    EXPECT_FALSE(details().activityIndicator->isAnimating());
    ASSERT_TRUE(details().poiDetails());
    EXPECT_EQ(details().poiDetails()->poiId, ShopWithoutHoursInfo);
    auto& hours = *details().workingHoursTableView;
    ASSERT_EQ(hours.numberOfRowsInSection(0), 1) << "a shop without opening hours has the telephone line alone";
    auto line = std::dynamic_pointer_cast<MapPOIHoursCellView>(hours.cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->firstLabel->text(), "Phone:");
    EXPECT_EQ(line->secondLabel->text(), "+47 51 65 01 07");
}

TEST_F(MapPOIDetailsViewControllerTest, TheSpinnerStopsOnAShortTextWhenNoDetailsWillCome)
{
    struct Case {
        const char* what;
        std::int64_t place;
        std::function<void(standin::Server&, MapPOIDetailsManager::Source&)> arrange;
        bool openAfterTheDownload;
    };
    const std::vector<Case> cases{
        {"every attempt failed", PharmacyPlace,
         [](standin::Server& server, MapPOIDetailsManager::Source&) {
             // The first try is not a retry, so one failure more than the retries is needed; with
             // three retries that would be four, and one fewer would let the last try succeed.
             server.service<ShopCatalogueService>().failNext(MapPOIDetailsManager::MaximumRetries + 1, 500);
         },
         false},
        {"the login was refused", PharmacyPlace,
         [](standin::Server&, MapPOIDetailsManager::Source& source) {
             source.credential = foundation::URLCredential::forURL(source.servicesHost, "qxa", "wrongpassw");
         },
         false},
        {"the catalogue has no such shop", LostPlace, {}, false},
        {"opened after the download gave up", PharmacyPlace,
         [](standin::Server& server, MapPOIDetailsManager::Source&) {
             server.faults().set(ShopCatalogueService::path("en"), standin::Fault{.refusedLogin = true});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before makeManager(), which runs the case's arrangement on the server at
        // once.
        standin.server().reset();
        makeManager([&](MapPOIDetailsManager::Source& source) {
            // An empty std::function throws when called, and the missing-shop case has none.
            if (c.arrange)
                c.arrange(standin.server(), source);
        });
        if (c.openAfterTheDownload) {
            // download() does not move the clock, so this order suits a failure that is final at
            // once; one with waits between attempts would stay loading until the ten seconds ran
            // out.
            ASSERT_TRUE(download());
            open(place(c.place));
            EXPECT_TRUE(showsNoDetails()) << "at once";
            continue;
        }
        open(place(c.place));
        EXPECT_TRUE(spinsWithoutContent());
        manager->initilize();
        ASSERT_TRUE(runDownloadToItsEnd());
        settle();
        EXPECT_TRUE(showsNoDetails());
        EXPECT_EQ(details().noDetailsLabel->text(), "No details are available for this place.");
    }
}

TEST_F(MapPOIDetailsViewControllerTest, PictureOnAPhone)
{
    const auto data = std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "map";
    // Fontconfig reads this variable when it loads its configuration, so it is set before the
    // screen is built; other fonts would change the picture.
    setenv("FONTCONFIG_FILE", (data / "fonts.conf").c_str(), 1);
    makeManager();
    ASSERT_TRUE(download());
    open(place(DutyFreePlace));
    // The two pictures in view; the third lies below them.
    ASSERT_TRUE(waitFor([&] { return details().imageSizes().size() == 2; }));
    // waitFor() has already settled for 0.5 s of clock time; this adds another 0.5 s, so that the
    // picture is not taken in the middle of an animation.
    settle();

    EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("map", "details_phone")));
}

} // namespace
