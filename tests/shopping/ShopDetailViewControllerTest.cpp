// The phone shop page over a real store and the stand-in's pictures: empty parts take no room,
// product pictures at the screen's width one below the other, the map following the description
// once its height is known, the telephone button, a hostile description and picture paths that
// would leave the site, closing while pictures load, and the usage events.

#include "ShopDetailTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/Renderer.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "core/ScreenTopBar.h"
#include "shopping/ShopDetailViewController.h"
#include "standin/FaultSwitches.h"
#include "tests/support/ScreenHarness.h"

#include <algorithm>

namespace {

using shopdetailtest::picture;
using shopdetailtest::ShopSpec;
using standin::PictureService;

// The strip gives each product picture the full 320 of the phone's width and a height of width /
// 1.5, about 213.33; three of them make 640.
constexpr double PictureHeight = 320 / 1.5;

class ShopDetailViewControllerTest : public shopdetailtest::ShopDetailTest, public testsupport::ScreenHarness {
protected:
    // Sets the shop-or-restaurant flag before showing the page, because the usage event is logged
    // on appearance and takes its name from that flag. The shop has to be stored beforehand; an id
    // without a record still gives a page, only an empty one.
    std::shared_ptr<ShopDetailViewController> open(int shopId, bool isShop = true)
    {
        auto page = std::make_shared<ShopDetailViewController>("ShopDetailView", shopId);
        page->setMIsShop(isShop);
        show(page);
        return page;
    }
    // Takes both the picture manager and the description, as the two finish independently: a
    // picture can be there while the description is still loading.
    bool loaded(const ShopDetailViewController& page) { return waitForContent(*page.mManager(), *page.mDescr); }

    // Picks the pictures out by type, so other subviews of the strip are passed over. The result
    // follows subview order, which need not be the order on screen, and the pointers are borrowed
    // from the page's views.
    static std::vector<Image*> productPictures(const ShopDetailViewController& page)
    {
        std::vector<Image*> pictures;
        for (const auto& view : page.mPhotos->subviews())
            if (auto* image = dynamic_cast<Image*>(view.get()))
                pictures.push_back(image);
        return pictures;
    }
    // Asks the page for its cells directly, so rows are read whether or not the table has drawn
    // them. The casts are unchecked: each cell must carry a label under tag 1 (day) and tag 2
    // (hours), giving rows such as "Man 06-22".
    static std::vector<std::string> hoursRows(ShopDetailViewController& page)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < page.numberOfRowsInSection(*page.mTable, 0); ++row) {
            auto cell = page.cellForRowAtIndexPath(*page.mTable, {0, row});
            rows.push_back(static_cast<ui::Label*>(cell->viewWithTag(1))->text() + " " +
                           static_cast<ui::Label*>(cell->viewWithTag(2))->text());
        }
        return rows;
    }
    static double contentBottom(const ShopDetailViewController& page) { return page.mContent->frame().maxY(); }
};

TEST_F(ShopDetailViewControllerTest, MissingPartsTakeNoRoomAndAnUnknownShopGivesAnEmptyPage)
{
    // Shop 202 has a name and a phone text too short to use; 999 is never stored, so the same
    // checks run with and without a record.
    store({{.id = 202, .name = "Avis og bok", .phone = "12"}});
    for (int id : {202, 999}) {
        SCOPED_TRACE(id);
        auto page = open(id);
        EXPECT_EQ(page->mShop() != nullptr, id == 202);
        EXPECT_EQ(page->mTitle->text(), id == 202 ? "Avis og bok" : "");
        EXPECT_EQ(page->mTable->numberOfRowsInSection(0), 0);
        // The rows are centred in a band 73 high below the content, each row taking 14. Without
        // rows the offset is (73 - 0 x 14) / 2 = 36.5.
        EXPECT_DOUBLE_EQ(page->mTable->frame().y(), contentBottom(*page) + 36.5);
        for (ui::View* part : std::initializer_list<ui::View*>{page->mLogo.get(), page->mMap.get(),
                                                                page->mDescr.get(), page->mPhotos.get()})
            EXPECT_EQ(part->frame().height(), 0);
        EXPECT_TRUE(page->mPhotos->isHidden());
        EXPECT_TRUE(page->mPhone->isHidden()) << "two characters are no number";
        EXPECT_TRUE(page->mManager()->images().empty());
    }
    // Counted after both pages, so neither of them asked for this picture.
    EXPECT_EQ(requestsFor(PictureService::SmallPngPath), 0u);
}

TEST_F(ShopDetailViewControllerTest, ThreeProductsFillTheWidthOneBelowTheOtherAndTheHoursKeepTheirOrder)
{
    store({{.id = 201,
            .name = "Tre varer",
            .phone = "+47 22 33 44 55 / +47 22 33 44 56",
            .logo = picture(PictureService::SmallJpegPath, "logo"),
            .hours = {{"Man", "06-22"}, {"Tir", "07-21"}, {"Ons", "08-20"}, {"Tor", "09-19"}, {"Fre", "10-18"}},
            .products = {picture(PictureService::SmallPngPath, "1"), picture(PictureService::SmallPngPath, "2"),
                         picture(PictureService::SmallPngPath, "3")}}});
    auto page = open(201);
    EXPECT_DOUBLE_EQ(page->mTable->frame().y(), contentBottom(*page) + 1.5) << "(73 - 5 x 14) / 2";
    EXPECT_EQ(hoursRows(*page), (std::vector<std::string>{"Man 06-22", "Tir 07-21", "Ons 08-20", "Tor 09-19", "Fre 10-18"}));
    // Checked before waiting for any picture: the strip's scrolling size comes from the number of
    // products, not from what has arrived.
    EXPECT_EQ(page->mPhotos->contentSize(), (ui::Size{320, 3 * PictureHeight}));

    ASSERT_TRUE(loaded(*page));
    auto pictures = productPictures(*page);
    ASSERT_EQ(pictures.size(), 3u);
    // Sorted by position so that the loop tests where the pictures stand, not the order in which
    // they became subviews. The expected tops are 0, 213.33 and 426.67.
    std::ranges::sort(pictures, {}, [](Image* image) { return image->frame().y(); });
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_DOUBLE_EQ(pictures[i]->frame().y(), PictureHeight * double(i));
        EXPECT_DOUBLE_EQ(pictures[i]->frame().width(), 320);
        EXPECT_NEAR(pictures[i]->frame().height(), 213.33, 0.01);
        EXPECT_DOUBLE_EQ(pictures[i]->imageView()->frame().width(), 320);
    }
    // The 4:3 logo fitted into its 200 x 80 place and centred; the strip one picture high below it.
    EXPECT_NEAR(page->mLogo->frame().width(), 106.67, 0.01);
    // The logo is 80 x 4 / 3 = 106.67 wide, which leaves the same 106.67 on either side.
    EXPECT_NEAR(page->mLogo->frame().x(), (320 - 106.67) / 2, 0.01);
    EXPECT_FALSE(page->mPhotos->isHidden());
    EXPECT_DOUBLE_EQ(page->mPhotos->frame().y(), page->mLogo->frame().maxY());
    EXPECT_NEAR(page->mPhotos->frame().height(), 213.33, 0.01);
    // Logo, strip, empty description and missing map, with 10 added between neighbours even where
    // a part has no height: about 323.33 in all.
    EXPECT_DOUBLE_EQ(page->mContent->contentSize().height, 80 + 10 + page->mPhotos->frame().height() + 10 + 0 + 10 + 0);
}

TEST_F(ShopDetailViewControllerTest, TheMapMovesDownOnceTheDescriptionsHeightIsKnown)
{
    // The description waits for its picture, which comes late; the map comes at once.
    standin.server().faults().set(PictureService::SmallJpegPath, {.delayMs = 400});
    // Long enough to wrap, with a picture from the delayed path inside, so the final height stays
    // unknown until that picture has come.
    const std::string text = "<p>Et langt avsnitt om butikken, med nok ord til at det brytes over flere linjer "
                             "i den smale kolonnen.</p><p><img src=\"" +
                             standin.url(PictureService::SmallJpegPath) + "\"></p><p>Velkommen!</p>";
    store({{.id = 203, .name = "Kart", .descr = text, .map = picture(PictureService::SmallPngPath, "map")}});
    auto page = open(203);
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return page->mMap->isLoaded(); }));
    ASSERT_TRUE(page->mDescr->isLoading()) << "the description's picture is still on its way";
    // Has to be read while the description is still loading; afterwards the map would already have
    // moved and the comparison below would show nothing.
    const double mapBefore = page->mMap->frame().y();
    EXPECT_DOUBLE_EQ(mapBefore, page->mDescr->frame().maxY());

    ASSERT_TRUE(loaded(*page));
    const ui::Rect descr = page->mDescr->frame();
    EXPECT_DOUBLE_EQ(descr.height(), page->mDescr->contentHeight());
    // Keeps the equality above from passing with two zero heights.
    EXPECT_GT(descr.height(), 40);
    EXPECT_DOUBLE_EQ(descr.y(), 0 + 10) << "below the empty logo and pictures";
    EXPECT_DOUBLE_EQ(page->mMap->frame().y(), descr.maxY());
    EXPECT_GT(page->mMap->frame().y(), mapBefore);
    EXPECT_DOUBLE_EQ(page->mMap->frame().x(), (320 - page->mMap->frame().width()) / 2);
    // The total is not the map's lower edge. The map starts right at the description's end, at 10
    // + its height, so the content runs 20 further than the map does.
    EXPECT_DOUBLE_EQ(page->mContent->contentSize().height, 0 + 10 + 0 + 10 + descr.height() + 10 + page->mMap->frame().height());
    EXPECT_FALSE(page->mDescr->scrollView().bounces());
}

TEST_F(ShopDetailViewControllerTest, TheButtonShowsTheFirstNumberAndDialsItsDigits)
{
    // The text is cut at the slash, and the blank before it stays in the title. For dialling, a
    // leading plus becomes 00 and the blanks go: "+47 22 33 44 55 " gives 004722334455. Three
    // characters are the fewest that give a button.
    struct Case {
        const char* phone;
        const char* shown; // nullptr: no button
        const char* dialled;
    } cases[] = {
        {"+47 22 33 44 55 / +47 22 33 44 56", "+47 22 33 44 55 ", "tel:004722334455"},
        {"22 33 44 55", "22 33 44 55", "tel:22334455"},
        {"123", "123", "tel:123"},
        {"12", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    // Raised before use, so the five cases get shops 301 to 305 and none reads the record of the
    // case before.
    int id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        store({{.id = ++id, .name = "Ring", .phone = c.phone}});
        auto page = open(id);
        EXPECT_EQ(page->mPhone->isHidden(), c.shown == nullptr);
        // Without a button there is nothing to tap, and the expected address is null, which must
        // not reach the comparison below.
        if (!c.shown)
            continue;
        EXPECT_EQ(page->mPhone->titleForState(ui::ControlStateNormal), c.shown);
        ASSERT_TRUE(driver.tap(*page->mPhone));
        ASSERT_FALSE(ui::Application::shared().openedURLs().empty());
        // The application object is shared and its list grows with every tap, so only the newest
        // entry belongs to this case.
        EXPECT_EQ(ui::Application::shared().openedURLs().back(), c.dialled);
    }
}

TEST_F(ShopDetailViewControllerTest, AHostileDescriptionRunsNothingAndPicturesStayOnTheSite)
{
    const std::string text = "<p>Hei</p><script>document.write('kapret')</script>"
                             "<img src=\"http://other.example/spy.png\"><p><a href=\"https://example.com/butikk\">Nettside</a></p>";
    // Set straight after a host name, the logo's at sign would turn that host into login data and
    // name another host, while the product's leading dot would lengthen the host name into a
    // different one.
    store({{.id = 204,
            .name = "Fiendtlig",
            .descr = text,
            .logo = "@other.example/logo.png",
            .map = standin.url(picture(PictureService::SmallPngPath, "map")), // a whole address
            .products = {picture(PictureService::SmallPngPath, "ok"), ".other.example/p.png"}}});
    auto page = open(204);
    ASSERT_TRUE(loaded(*page));
    const std::string shown = page->mDescr->pageText();
    EXPECT_NE(shown.find("Hei"), std::string::npos);
    EXPECT_NE(shown.find("Nettside"), std::string::npos);
    // The word stands only inside the script, so it would appear if the script ran or if its
    // source were shown as text.
    EXPECT_EQ(shown.find("kapret"), std::string::npos);

    // The picture on the site and the one given whole were asked for; the others show the
    // no-picture text.
    EXPECT_EQ(requestsFor(PictureService::SmallPngPath), 2u);
    std::size_t withoutPicture = 0;
    // Each comparison adds 0 or 1. The no-picture view may not exist for an image, hence the
    // pointer test before asking whether it is hidden.
    for (const auto& image : page->mManager()->images())
        withoutPicture += image->imageName().empty() && image->mUnavailable() && !image->mUnavailable()->isHidden();
    EXPECT_EQ(withoutPicture, 2u) << "the logo and the off-site product";

    // A tapped link opens in the browser; the description stays.
    ASSERT_EQ(page->mDescr->linkURLs().size(), 1u);
    page->mDescr->activateLink(0);
    driver.runUntilIdle();
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), "https://example.com/butikk");
    EXPECT_EQ(page->mDescr->pageText(), shown);
}

TEST_F(ShopDetailViewControllerTest, ClosedWhilePicturesLoadNothingReportsAfterwards)
{
    standin.server().faults().set(PictureService::SmallPngPath, {.delayMs = 300});
    store({{.id = 205,
            .name = "Treg",
            .map = picture(PictureService::SmallPngPath, "map"),
            .products = {picture(PictureService::SmallPngPath, "1"), picture(PictureService::SmallPngPath, "2")}}});
    // The page is presented over a plain root so that its back button has something to return to.
    auto root = std::make_shared<ui::ViewController>();
    show(root, Wait::None);
    auto page = std::make_shared<ShopDetailViewController>("ShopDetailView", 205);
    root->presentViewController(page, false);
    driver.runUntilIdle();
    // Waits until the map and both products have been asked for; closing earlier would not test
    // transfers that are under way.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return requestsFor(PictureService::SmallPngPath) == 3; }));
    const ui::Size contentBefore = page->mContent->contentSize();

    auto* bar = driver.find<ScreenTopBar>(page->view().get());
    ASSERT_TRUE(bar);
    ASSERT_TRUE(driver.tap(*bar->backButton()));
    // The test holds the clock, so it is moved on here to let any timed part of the closing finish
    // before the root is checked.
    clock.advance(1);
    driver.runUntilIdle();
    EXPECT_EQ(root->presentedViewController(), nullptr);

    // A later picture of the same slow path arrives: the page's would have by then.
    auto probe = std::make_shared<Image>(ui::Rect{0, 0, 60, 40});
    probe->setImageUrl(standin.url(picture(PictureService::SmallPngPath, "probe")), Image::WithBound{false});
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return probe->isLoaded(); }));
    driver.runUntilIdle();
    // The test's own pointer still keeps the closed page alive, which is why its pictures and
    // content size can be examined here.
    for (const auto& image : page->mManager()->images())
        EXPECT_FALSE(image->isLoaded());
    EXPECT_EQ(page->mContent->contentSize(), contentBefore) << "no layout after closing";

    std::weak_ptr<ShopDetailViewController> gone = page;
    page.reset();
    // The test held the last reference: a pending transfer or callback that still owned the page
    // would keep it from expiring.
    EXPECT_TRUE(gone.expired());
    // Runs whatever is left in the loop with the page gone, so that a late callback into it would
    // show up within this test.
    driver.runUntilIdle();
}

TEST_F(ShopDetailViewControllerTest, EachAppearanceLogsTheShopsOrRestaurantsEvent)
{
    store({{.id = 206, .name = "Butikken"}, {.id = 207, .type = "Serveringssted", .name = "Kafeen"}});
    open(206, true);
    // Takes the first page out of the window, so the next opening of the same shop is a separate
    // appearance and logs its own event.
    window->setRootViewController(nullptr);
    open(206, true);
    open(207, false);
    // No record exists for this id, so the restaurant event can only follow from the flag, and it
    // comes without an id parameter.
    open(999, false);

    std::vector<std::string> seen;
    for (const auto& line : events()) {
        const std::string event = line.value("event", "");
        // The ending common to the shop and restaurant events; other logged events, and lines
        // without an event name, are passed over.
        if (event.find("DETAILS_SCREEN_OPENED") == std::string::npos)
            continue;
        std::string text = event;
        // An event may come without parameters and is then compared by its name alone; where there
        // are some, each value has to be text.
        if (line.contains("parameters"))
            for (const auto& [key, value] : line.at("parameters").items())
                text += " " + key + "=" + value.get<std::string>();
        seen.push_back(text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"SHOP_DETAILS_SCREEN_OPENED SHOP_ID=206",
                                              "SHOP_DETAILS_SCREEN_OPENED SHOP_ID=206",
                                              "RESTAURANT_DETAILS_SCREEN_OPENED RESTAURANT_ID=207",
                                              "RESTAURANT_DETAILS_SCREEN_OPENED"}));
}

} // namespace
