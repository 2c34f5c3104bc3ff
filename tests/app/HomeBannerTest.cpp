// The home's campaign banner strip against the stand-in's campaign list and pictures: when it
// stands in for the logo, its 3 s turn, swipes, and what a tap on a banner opens.

#include "tests/app/HomeTestSupport.h"

#include "info/WebViewController.h"
#include "platform/foundation/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageDownloadService.h"
#include "standin/CampaignService.h"
#include "standin/PictureService.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

// One entry of the campaign list to serve. The name also becomes the tail of the statistics name,
// so "summer" is logged as CAMPAIGN_summer.
struct Banner {
    std::string name;
    std::string url;
    const char* openIn; // nullptr: no open type, which opens outside
    bool pictureMissing = false;
};

// Adds to the home fixture a way to serve a list of banners and to read which one is shown. The
// strip is the view of the home's page controller.
class HomeBannerTest : public hometest::HomeTest {
protected:
    // The forced offline state is static and outlives the test, so it is taken back here even when
    // an assertion ended the test early.
    ~HomeBannerTest() override { foundation::Reachability::setForcedOffline(false); }

    // The rising number gives each banner an address of its own, although the pictures come from
    // just two served paths. A picture already loaded for one banner thus can't stand in for
    // another's.
    std::string pictureURL(const Banner& banner)
    {
        return standin.url(banner.pictureMissing ? standin::PictureService::MissingPath
                                                 : standin::PictureService::SmallPngPath)
            + "?banner=" + std::to_string(++pictureNumber);
    }

    // Serves the banners, shows the home and loads them; returns once every picture that can be
    // had is cached and every download has reported.
    void showBanners(const std::vector<Banner>& banners)
    {
        // Addresses are kept beside the JSON entries because the same ones are asked for again
        // below; calling pictureURL twice for a banner would give two different addresses.
        nlohmann::json list = nlohmann::json::array();
        std::vector<std::string> pictures;
        for (const Banner& banner : banners) {
            pictures.push_back(pictureURL(banner));
            nlohmann::json entry = {{"name", banner.name},
                                    {"type", "banner"},
                                    {"action", banner.url},
                                    {"stats_name", "CAMPAIGN_" + banner.name},
                                    {"phone_banner_image", pictures.back()}};
            // For nullptr the key is left out of the entry altogether, which is the case of a
            // campaign without an open type.
            if (banner.openIn)
                entry["open_in"] = banner.openIn;
            list.push_back(entry);
        }
        // The reply is in place before the home opens, so a request from the home gets this list
        // from the start.
        standin.server().service<standin::CampaignService>().setReply(nlohmann::json{{"campaigns", list}}.dump());
        open();
        home->loadCampaign();
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return home->campaigns().has_value(); }));
        // The callback ignores its arguments and only notes that it ran, so a failed download ends
        // the wait just as a finished one does. That is what lets a list with a missing picture
        // get through here.
        for (const std::string& picture : pictures) {
            bool reported = false;
            ui::ImageDownloadService::shared().downloadImage(picture, [&](auto&&...) { reported = true; });
            ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return reported; }));
        }
        driver->runUntilIdle();
    }

    ui::View& strip() { return *home->pageController()->view(); }
    // Index of the page the strip really holds, or -1 when it holds none or one of another class.
    // Tests compare it with currentCampaign(), the home's own count, since the two could drift
    // apart.
    long shownIndex()
    {
        const auto& pages = home->pageController()->viewControllers();
        auto* page = pages.empty() ? nullptr : dynamic_cast<CampaignBannerViewController*>(pages.front().get());
        return page ? page->index() : -1;
    }
    // One 3 s step and its slide.
    void step()
    {
        // The first advance makes the turn due and the second goes 0.05 s past the slide's length,
        // so the next check finds the new page at rest.
        clock.advance(HomeViewController::BannerInterval);
        driver->runUntilIdle();
        clock.advance(ui::PageViewController::transitionDuration + 0.05);
        driver->runUntilIdle();
    }

    int pictureNumber = 0;
};

// Follows one home through the automatic turn, a swipe and a pause, in that order; the later
// expectations build on the index the earlier steps left.
TEST_F(HomeBannerTest, ThreeCachedBannersTurnEveryThreeSecondsAndASwipeMovesTheTurnOn)
{
    showBanners({{"summer", "https://example.org/summer", "internal"},
                 {"early", "https://example.org/early", "external"},
                 {"lounge", "https://example.org/lounge", nullptr}});
    // The strip takes the logo's exact place: one is hidden when the other shows, and their frames
    // are equal.
    EXPECT_FALSE(strip().isHidden());
    EXPECT_TRUE(home->imageHeader->isHidden());
    EXPECT_EQ(strip().frame(), home->imageHeader->frame());
    EXPECT_TRUE(strip().isUserInteractionEnabled());
    EXPECT_TRUE(home->isCampaignTimerRunning());
    EXPECT_EQ(shownIndex(), 0);

    // With three banners the index goes 0, 1, 2, 0: one step gives 1, and the two steps further
    // down pass 2 and wrap to 0.
    step();
    EXPECT_EQ(home->currentCampaign(), 1u);
    EXPECT_EQ(shownIndex(), 1);
    step();
    step();
    EXPECT_EQ(home->currentCampaign(), 0u);
    EXPECT_EQ(shownIndex(), 0);

    // Back from the first wraps to the last; the next step goes on from there.
    driver->swipe(strip(), {40, 40}, {220, 40});
    // Only the slide's time passes here, not a whole turn, so the move from 0 to 2 comes from the
    // swipe to the right alone.
    clock.advance(ui::PageViewController::transitionDuration + 0.05);
    EXPECT_EQ(home->currentCampaign(), 2u);
    EXPECT_EQ(shownIndex(), 2);
    step();
    EXPECT_EQ(home->currentCampaign(), 0u);

    // The turn pauses while a screen covers the home.
    home->viewWillDisappear(false);
    // The appearance calls are made by hand, which tests the pause without opening a child screen.
    EXPECT_FALSE(home->isCampaignTimerRunning());
    home->viewWillAppear(false);
    EXPECT_TRUE(home->isCampaignTimerRunning());
}

// The desktop window gets the focus back while the board covers the home: the home asks for the
// campaigns again, and their reply must not start the turn out of sight.
TEST_F(HomeBannerTest, TheTurnStaysStillUnderAChildScreenUntilTheHomeShowsAgain)
{
    showBanners({{"summer", "https://example.org/summer", "internal"},
                 {"early", "https://example.org/early", "external"}});
    tapTile(1);
    finishSlide();
    ASSERT_TRUE(home->presentedViewContoller());
    EXPECT_FALSE(home->isCampaignTimerRunning());

    // The second reply holds the same campaigns, so neither their number nor their names would
    // show that it came. A different first object does.
    const Campaign* first = home->campaigns()->front().get();
    home->applicationDidBecomeActive();
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return home->campaigns()->front().get() != first; }))
        << "the campaigns were not asked for again";
    driver->runUntilIdle();
    EXPECT_FALSE(home->isCampaignTimerRunning());
    std::size_t shown = home->currentCampaign();
    clock.advance(10 * HomeViewController::BannerInterval);
    driver->runUntilIdle();
    EXPECT_EQ(home->currentCampaign(), shown) << "the banner turned under the board";

    // Closing the child makes the home appear again, and that is what starts the timer, not the
    // reply that came in meanwhile.
    closeChild();
    EXPECT_TRUE(home->isCampaignTimerRunning());
}

// A lone banner takes the logo's place like several do, but there is no other page to go to.
TEST_F(HomeBannerTest, OneBannerShowsButNeitherTurnsNorSwipes)
{
    showBanners({{"summer", "https://example.org/summer", "internal"}});
    EXPECT_FALSE(strip().isHidden());
    EXPECT_FALSE(home->isCampaignTimerRunning());
    // Asks the strip for the neighbours directly. Both are null here, whereas with three banners
    // the one before index 0 is index 2; wrapping a lone page would make it its own neighbour.
    auto& page = *home->pageController()->viewControllers().front();
    EXPECT_FALSE(home->bannerStrip()->viewControllerAfterViewController(*home->pageController(), page));
    EXPECT_FALSE(home->bannerStrip()->viewControllerBeforeViewController(*home->pageController(), page));
}

// The second of three banners gets the address of a picture that can't be had. That one gap keeps
// the timer off for the whole strip.
TEST_F(HomeBannerTest, AMissingPictureStopsTheTurnButNotTheStrip)
{
    showBanners({{"summer", "https://example.org/summer", "internal"},
                 {"early", "https://example.org/early", "external", true},
                 {"lounge", "https://example.org/lounge", nullptr}});
    EXPECT_FALSE(strip().isHidden());
    EXPECT_FALSE(home->isCampaignTimerRunning());
    clock.advance(10);
    EXPECT_EQ(home->currentCampaign(), 0u);
}

// The network goes away only after the banners are loaded, so the next loadCampaign() has a list
// in hand and must still choose the logo. The list is kept, as its size of 1 shows.
TEST_F(HomeBannerTest, WithoutNetworkTheLogoShowsAlthoughBannersAreLoaded)
{
    showBanners({{"summer", "https://example.org/summer", "internal"}});
    foundation::Reachability::setForcedOffline(true);
    home->loadCampaign();
    EXPECT_FALSE(home->imageHeader->isHidden());
    EXPECT_TRUE(strip().isHidden());
    EXPECT_EQ(home->campaigns()->size(), 1u);
}

// Covers the ways a banner can open: outside, in the app, refused for its kind of address, or held
// back by a child screen.
TEST_F(HomeBannerTest, TapsOpenWebAddressesOutsideOrInTheAppAndNothingElse)
{
    showBanners({{"early", "https://example.org/early", "external"},
                 {"summer", "https://example.org/summer", "internal"},
                 {"file", "file:///etc/passwd", "external"},
                 {"script", "javascript:alert(1)", "internal"}});
    // A reference to the shared application's list, so addresses opened later show up in it. The
    // list may hold entries already, hence the counting from `before`.
    auto& opened = ui::Application::shared().openedURLs();

    // A real tap on the banner shown: the external one.
    const std::size_t before = opened.size();
    ASSERT_TRUE(driver->tap(strip()));
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back(), "https://example.org/early");

    // An internal banner leaves the opened addresses alone and comes up modally, with the
    // campaign's name as the title.
    home->processSelectBannerAtIndex(1);
    auto* page = dynamic_cast<WebViewController*>(home->presentedViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->requestedTitle(), "summer");
    EXPECT_EQ(page->requestedUrl(), "https://example.org/summer");
    // Reads the analytics log back as text; the tap is recorded under the campaign's statistics
    // name.
    std::stringstream events;
    events << std::ifstream(services::Analytics::logFile()).rdbuf();
    EXPECT_NE(events.str().find("CAMPAIGN_summer"), std::string::npos);
    home->dismissModalViewControllerAnimated(false);
    driver->runUntilIdle();
    ASSERT_FALSE(home->presentedViewController());

    // Neither a file address nor a script opens; an in-app page waits while a child screen shows.
    home->processSelectBannerAtIndex(2);
    // Covers both open types: index 2 asks to open outside and index 3 in the app, and neither
    // gets past the check of its address.
    home->processSelectBannerAtIndex(3);
    EXPECT_EQ(opened.size(), before + 1);
    EXPECT_FALSE(home->presentedViewController());
    // With a child screen up, the internal banner must not present its page, while the external
    // one still opens outside and brings the count to before + 2.
    tapTile(10);
    home->processSelectBannerAtIndex(1);
    EXPECT_FALSE(home->presentedViewController());
    home->processSelectBannerAtIndex(0);
    EXPECT_EQ(opened.size(), before + 2);
}

} // namespace
