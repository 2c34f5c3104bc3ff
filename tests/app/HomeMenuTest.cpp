/*
 * Checks the home's tile menu: its layout, badges and paging, and the screens its tiles and
 * buttons open. Most screens arrive as children that slide up over the home and are held in
 * presentedViewContoller(), while modal ones are in presentedViewController(); the two spellings
 * are different accessors, and tests read both to tell which way a screen came. One child at a
 * time is allowed, so tests let the slide finish and close a child before opening the next. Slides
 * and scrolls run on the manual clock and move only when it is advanced.
 */
#include "tests/app/HomeTestSupport.h"

#include "app/InfoViewController.h"
#include "app/MessagesViewController.h"
#include "core/ScreenTopBar.h"
#include "flights/FlightsViewController.h"
#include "flights/FutureFlightsViewController.h"
#include "flights/MyFlightDetailContainer.h"
#include "flights/MyFlightViewController.h"
#include "flights/NotificationSettingsViewController.h"
#include "info/WebViewController.h"
#include "map/MapInitiator.h"
#include "map/MapNavigationController.h"
#include "map/MapViewController.h"
#include "platform/foundation/FileData.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/TextMeasure.h"
#include "platform/xml/Document.h"
#include "shopping/DawnpassViewController.h"
#include "shopping/PromosViewController.h"
#include "shopping/ShopViewController.h"
#include "transport/ParkingViewController.h"
#include "transport/ServicesViewController.h"
#include "transport/TaxiRentalViewController.h"
#include "transport/TrafficViewController.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using hometest::HomeTest;
using trackedtest::homeTime;

// An unknown tag gives an empty frame, so the comparison fails instead of reading a null tile.
ui::Rect tileFrame(HomeViewController& home, int tag)
{
    HomeMenuItem* tile = home.menuItemWithTag(tag);
    return tile ? tile->frame() : ui::Rect{};
}

using Check = std::function<bool(ui::ViewController&)>;

// The screen is a T (and passes `more`, when given).
template<typename T>
Check isA(std::function<bool(T&)> more = {})
{
    // `more` is copied into the check, which therefore can be stored in a table and called long
    // after isA has returned. A screen of another class gives false without `more` being asked.
    return [more](ui::ViewController& controller) {
        auto* screen = dynamic_cast<T*>(&controller);
        return screen && (!more || more(*screen));
    };
}

// A finger on the window going through the points (window coordinates), one frame a step.
void drag(ui::Window& window, std::initializer_list<ui::Point> points, testsupport::ManualClock& clock)
{
    // The first point is read without a check, so the list must not be empty. The touch ends where
    // the last move went, so lifting the finger adds no movement and the direction of the last
    // step stands.
    auto it = points.begin();
    auto touch = window.beginTouch(*it);
    ui::Point last = *it;
    for (++it; it != points.end(); ++it) {
        clock.advance(ui::Animation::frameInterval);
        window.moveTouch(touch, *it);
        last = *it;
    }
    window.endTouch(touch, last);
}

// The side and margin are chosen by the window's size, and the short 480-point screen splits the
// twelve tiles over two pages.
TEST_F(HomeTest, TheGridFollowsTheScreenClass)
{
    struct Case {
        ui::Size screen;
        double side;
        double margin;
        int pages;
    };
    // Four tiles and both margins nearly fill the width: at 320 x 480, 4 * 71.5 + 2 * 14 = 314,
    // leaving 6 points for the gaps; at 375, 4 * 87.25 + 2 * 7 = 363, leaving 12.
    const Case cases[] = {
        {{320, 480}, 71.5, 14, 2},
        {{320, 568}, 75, 7, 1},
        {{375, 667}, 87.25, 7, 1},
        {{414, 736}, 97, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.height);
        open(c.screen);
        home->updateMenu(); // laid out again at the window's size
        const double width = c.screen.width;
        const ui::Rect area = home->scrollMenu->frame();
        // The tiles get exactly the room between the header and the flights box, so a taller
        // header makes the grid's area smaller.
        EXPECT_EQ(area.minY(), home->imageHeader->frame().maxY());
        EXPECT_EQ(area.maxY(), home->myFlightView->frame().minY());
        EXPECT_EQ(home->imageHeader->frame().height(), c.screen.height > 568 ? 100 : 79);

        // Rows of four: two rows on a page of the short screen, three on the others.
        const int perPage = c.pages == 2 ? 8 : 12;
        const ui::Rect first = tileFrame(*home, 1);
        const ui::Rect lastOfPage = tileFrame(*home, perPage);
        EXPECT_EQ(first, (ui::Rect{c.margin, first.minY(), c.side, c.side}));
        // Tile 4 ends the first row, so its right edge mirrors the left margin: 320 - 14 = 306 on
        // the short screen.
        EXPECT_DOUBLE_EQ(tileFrame(*home, 4).maxX(), width - c.margin);
        EXPECT_DOUBLE_EQ(first.minY(), area.height() - lastOfPage.maxY()); // centred vertically
        if (c.pages == 2) {
            // Tile 9 starts the second page at the same place as tile 1 on the first, one screen
            // width further on: 320 + 14 = 334.
            EXPECT_EQ(tileFrame(*home, 9), (ui::Rect{width + c.margin, first.minY(), c.side, c.side}));
        }
        EXPECT_EQ(home->scrollMenu->contentSize(), (ui::Size{width * c.pages, area.height()}));
        EXPECT_EQ(home->pageControl->numberOfPages(), c.pages);
        EXPECT_EQ(home->pageControl->isHidden(), c.pages == 1);
    }
}

// The badge keeps its right edge and grows to the left, so a long number doesn't run out over the
// tile's side.
TEST_F(HomeTest, BadgesHideBelowOneAndWidenToTheLeft)
{
    open();
    HomeMenuItem& tile = *home->menuItemWithTag(3);
    const ui::Rect start = tile.badgeView->frame();
    // The expected width is worked out from the label's own font: the text plus 12 points, but at
    // least 25.
    const auto widthFor = [&](const std::string& text) {
        return std::max(ui::TextMeasure::sizeWithFont(text, tile.badgeLabel->font()).width + 12, 25.0);
    };
    // Makes sure the two numbers fall on either side of the minimum width; with another font the
    // cases below could otherwise test the same branch twice.
    ASSERT_EQ(widthFor("7"), 25);
    ASSERT_GT(widthFor("123456"), 25);
    struct Case {
        long count;
        bool shown;
    };
    // The order matters: 1 follows 123456 to show that a wide badge narrows again. A negative
    // count is kept as given and only hides the badge.
    for (const Case& c : {Case{0, false}, {-2, false}, {7, true}, {123456, true}, {1, true}}) {
        SCOPED_TRACE(c.count);
        tile.setNewItems(c.count);
        EXPECT_EQ(tile.newItems(), c.count);
        EXPECT_EQ(!tile.badgeView->isHidden(), c.shown);
        if (!c.shown)
            continue;
        const std::string text = std::to_string(c.count);
        EXPECT_EQ(tile.badgeLabel->text(), text);
        EXPECT_DOUBLE_EQ(tile.badgeView->frame().width(), widthFor(text));
        EXPECT_DOUBLE_EQ(tile.badgeView->frame().maxX(), start.maxX());
        EXPECT_EQ(tile.badgeView->frame().minY(), start.minY());
        EXPECT_TRUE(tile.badgeImage->image());
    }

    // The tile's background follows its highlight.
    tile.setHighlighted(true);
    EXPECT_TRUE(tile.backgrounImageView->isHighlighted());
    tile.setHighlighted(false);
    EXPECT_FALSE(tile.backgrounImageView->isHighlighted());

    // The promotions and messages tiles carry the counts given to the home.
    home->setNewPromotionsCount(4);
    home->setNewMessagesCount(2);
    EXPECT_EQ(home->menuItemWithTag(7)->badgeLabel->text(), "4");
    EXPECT_EQ(home->menuItemWithTag(9)->badgeLabel->text(), "2");
    // Tile 8 was given no count, so it shows that the two counts reach their own tiles only.
    EXPECT_TRUE(home->menuItemWithTag(8)->badgeView->isHidden());

    // A count given before the screen is built shows once it is.
    auto later = std::make_shared<HomeViewController>();
    // Made without open(), so no view exists when the count is set; view() then builds the tiles
    // and must pick the count up.
    later->setNewPromotionsCount(6);
    later->view();
    EXPECT_EQ(later->menuItemWithTag(7)->badgeLabel->text(), "6");
}

// Paging works in both directions: scrolling moves the dots, and the dots move the scroll.
TEST_F(HomeTest, TwoPagesFollowTheScrollAndThePageControl)
{
    open({320, 480});
    home->updateMenu();
    // One screen width is one page, so an offset of 320 means page 1, counted from 0.
    home->scrollMenu->setContentOffset({320, 0});
    EXPECT_EQ(home->pageControl->currentPage(), 1);
    EXPECT_EQ(home->currentPage(), 1);

    // A tap on the dots' left half goes one page back, and the tiles scroll there.
    const ui::Rect dots = home->pageControl->convertRect(home->pageControl->bounds(), nullptr);
    // A quarter of the control's width lies in its left half, and the frame was converted to
    // window coordinates because the tap is given in them.
    ASSERT_TRUE(driver->tap(ui::Point{dots.minX() + dots.width() / 4, dots.minY() + dots.height() / 2}));
    EXPECT_EQ(home->pageControl->currentPage(), 0);
    // The dot changes at once, but the tiles scroll there with an animation that needs time to
    // end.
    clock.advance(0.5);
    EXPECT_EQ(home->scrollMenu->contentOffset().x, 0);
    EXPECT_EQ(home->currentPage(), 0);
}

// Follows one child from the tap on its tile to its removal and checks at each stage what the home
// allows.
TEST_F(HomeTest, AChildSlidesUpInThreeTenthsAndBlocksTheOtherActionsButFutureFlights)
{
    open();
    ASSERT_TRUE(driver->tap(*home->menuItemWithTag(2))); // a real touch on the tile
    auto child = home->presentedViewContoller();
    ASSERT_TRUE(dynamic_cast<TrafficViewController*>(child.get()));
    // The slide starts with the child just beneath the 568-point window.
    EXPECT_EQ(child->view()->frame().minY(), 568);
    // Half of the 0.3 s slide. Only the bounds are checked, so the test doesn't depend on the
    // curve of the animation.
    clock.advance(0.15);
    const double halfway = child->view()->frame().minY();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 568);

    // While it slides, every other way to a child does nothing.
    tapTile(3);
    home->infoClick();
    home->listClick();
    home->addFlightClick();
    home->showPushSettingClick();
    home->myFlightDetailButtonAction();
    home->showTaxiPage();
    EXPECT_EQ(home->presentedViewContoller(), child);
    // The banner strip is the home's other child.
    EXPECT_EQ(home->childViewControllers().size(), 2u);
    EXPECT_EQ(home->childViewControllers().back(), home->presentedViewContoller());

    // 0.15 + 0.2 = 0.35 s, past the end of the slide. Only then do the child and the home change
    // their appearance states.
    clock.advance(0.2);
    EXPECT_EQ(child->view()->frame(), (ui::Rect{0, 0, 320, 568}));
    EXPECT_EQ(child->appearanceState(), ui::ViewController::AppearanceState::Appeared);
    EXPECT_EQ(home->appearanceState(), ui::ViewController::AppearanceState::Disappeared);

    // Future flights still come up, modally.
    home->futureFlightsClick();
    // The modal screen sits beside the child and doesn't replace it, so it isn't held back by the
    // one-child rule.
    EXPECT_TRUE(dynamic_cast<FutureFlightsViewController*>(home->presentedViewController()));
    home->dismissModalViewControllerAnimated(false);
    driver->runUntilIdle();

    // The child's back button slides it down and away; the home appears again.
    auto* item = dynamic_cast<MenuItemViewController*>(child.get());
    ASSERT_TRUE(item);
    auto* bar = dynamic_cast<ScreenTopBar*>(item->topSwipeView().get());
    ASSERT_TRUE(bar);
    ASSERT_TRUE(driver->tap(*bar->backButton()));
    // The tap only starts the slide down; the child belongs to the home until the slide is over.
    EXPECT_EQ(home->presentedViewContoller(), child);
    finishSlide();
    EXPECT_FALSE(home->presentedViewContoller());
    EXPECT_FALSE(child->view()->superview());
    // Only the banner strip's page controller is left, so the child was truly removed and not just
    // moved out of sight.
    EXPECT_EQ(home->childViewControllers(), std::vector<std::shared_ptr<ui::ViewController>>{home->pageController()});
    EXPECT_EQ(child->appearanceState(), ui::ViewController::AppearanceState::Disappeared);
    EXPECT_EQ(home->appearanceState(), ui::ViewController::AppearanceState::Appeared);
}

// What counts at release is the direction of the last movement, not how far the screen was pulled.
TEST_F(HomeTest, ADragOfTheTopStripClosesWhenLastMovingDownAndReturnsOtherwise)
{
    open();
    tapTile(4);
    finishSlide();
    auto child = home->presentedViewContoller();

    // A negative offset is held at 0, so the child can't be pushed above the top edge; a positive
    // one moves it by that much.
    home->dragView(-40);
    EXPECT_EQ(child->view()->frame().minY(), 0);
    home->dragView(25);
    EXPECT_EQ(child->view()->frame().minY(), 25);
    // Puts the child back to the top, so the drags that follow start from rest.
    home->dragView(0);

    // Down a little, then up: released after moving up, it goes back to the top and stays.
    drag(*window, {{160, 40}, {160, 60}, {160, 110}, {160, 200}, {160, 180}, {160, 150}}, clock);
    // The finger went down to 200 and back to 150, still far below its start at 40. The last step
    // was upwards, so the child returns despite the distance.
    EXPECT_GT(child->view()->frame().minY(), 0);
    finishSlide();
    EXPECT_EQ(child->view()->frame().minY(), 0);
    EXPECT_EQ(home->presentedViewContoller(), child);

    // Down only a few points: released while moving down, it closes.
    drag(*window, {{160, 40}, {160, 52}, {160, 58}, {160, 64}}, clock);
    // Down 24 points in all, from 40 to 64, with a last step of 6. The direction 1 stands for down
    // and is enough to close.
    EXPECT_EQ(home->direction(), 1);
    finishSlide();
    EXPECT_FALSE(home->presentedViewContoller());
    EXPECT_EQ(home->childViewControllers(), std::vector<std::shared_ptr<ui::ViewController>>{home->pageController()});
    EXPECT_EQ(home->appearanceState(), ui::ViewController::AppearanceState::Appeared);
}

// Tiles 7, 8 and 9 are left out of the table because promotions, the map and messages have tests
// of their own below.
TEST_F(HomeTest, EachTileAndActionOpensItsScreen)
{
    // Gives the list and the detail screen a tracked flight to show.
    trackedtest::track("DY100", homeTime(12, 16, 14));
    open();
    struct Case {
        const char* name;
        std::function<void()> open;
        Check check;
    };
    // Returns the tap as a function, so building the table opens nothing; the tap happens when the
    // loop reaches its case.
    const auto tile = [this](int tag) { return [this, tag] { tapTile(tag); }; };
    const Case cases[] = {
        {"flights", tile(1), isA<FlightsViewController>()},
        {"train", tile(2), isA<TrafficViewController>([](auto& s) -> bool { return s.type() == "train"; })},
        {"bus", tile(3), isA<TrafficViewController>([](auto& s) -> bool { return s.type() == "bus"; })},
        {"parking", tile(4), isA<ParkingViewController>()},
        {"restaurants", tile(5), isA<ShopViewController>([](auto& s) -> bool { return !s.isShop(); })},
        {"shops", tile(6), isA<ShopViewController>([](auto& s) -> bool { return s.isShop(); })},
        {"taxi", tile(10), isA<TaxiRentalViewController>()},
        {"magazine", tile(11), isA<WebViewController>([](auto& s) -> bool {
             // Only the end of the address is compared, since its beginning depends on where the
             // page is served. The title is passed as "Magazine" and shown in capitals.
             return s.requestedTitle() == "Magazine" && s.requestedUrl().ends_with("/web/magazine-en.html?branding=iframe")
                 && s.titleLabel()->text() == "MAGAZINE";
         })},
        {"early booking", tile(12), isA<DawnpassViewController>()},
        {"info", [this] { home->infoClick(); }, isA<InfoViewController>()},
        {"list", [this] { home->listClick(); }, isA<MyFlightViewController>()},
        {"add flight", [this] { home->addFlightClick(); }, isA<FlightsViewController>()},
        {"push settings", [this] { home->showPushSettingClick(); }, isA<NotificationSettingsViewController>()},
        {"detail", [this] { home->myFlightDetailButtonAction(); }, isA<MyFlightDetailContainer>()},
        {"taxi list", [this] { home->showTaxiPage(); }, isA<ServicesViewController>([this](auto& s) -> bool {
             return s.labelTitle()->text() == "TAXI" && !s.infoButton()->isHidden() && s.data() == storage.getTaxi();
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // The child is registered as soon as its slide begins, so it can be checked before
        // finishSlide().
        auto child = home->presentedViewContoller();
        ASSERT_TRUE(child);
        EXPECT_TRUE(c.check(*child));
        auto* item = dynamic_cast<MenuItemViewController*>(child.get());
        ASSERT_TRUE(item);
        // The child's way back to the home, set for every screen opened here.
        EXPECT_EQ(item->menuViewController(), home.get());
        // A child that is still up would block the next case's action, so the slide is finished
        // and the child closed in each round.
        finishSlide();
        closeChild();
    }
}

// Opening the promotions has to clear two things: the count on the home's tile and the new marks
// in the store.
TEST_F(HomeTest, PromotionsClearTheirBadgeAndMarkEveryPromotionSeen)
{
    auto document = xml::Document::parse(
        "<nicepricelist><niceprice><products>"
        "<product><title>Perfume</title><imageurl>http://127.0.0.1/p1.png</imageurl></product>"
        "<product><title>Coffee</title><imageurl>http://127.0.0.1/p2.png</imageurl></product>"
        "</products></niceprice></nicepricelist>");
    ASSERT_TRUE(document);
    // The products go straight into the store without a feed request; both are new to it, hence
    // the count of 2.
    storage.setPromotionDataFromXml(document->xpath("//nicepricelist/niceprice/products/product"));
    ASSERT_EQ(storage.getNewPromotionCount(), 2u);
    open();
    // The count is handed to the home by hand, as nothing in this test fetches promotions for it.
    home->setNewPromotionsCount(long(storage.getNewPromotionCount()));
    EXPECT_FALSE(home->menuItemWithTag(7)->badgeView->isHidden());

    tapTile(7);
    EXPECT_TRUE(dynamic_cast<PromosViewController*>(home->presentedViewContoller().get()));
    EXPECT_EQ(home->newPromotionsCount(), 0);
    EXPECT_TRUE(home->menuItemWithTag(7)->badgeView->isHidden());
    EXPECT_EQ(storage.getNewPromotionCount(), 0u);
}

// Unlike the promotions, the messages keep their badge when opened: it counts those in force, read
// or not.
TEST_F(HomeTest, MessagesShowTheActualOnesAndMarkThemSeenKeepingTheBadge)
{
    const auto now = clock.now();
    // Both messages started an hour ago and end in a day (86400 s), so they are in force at the
    // test's time.
    for (const char* title : {"Roadworks", "Lounge"})
        storage.addMessageWithData(foundation::Value(foundation::Dictionary{
            {"publish", foundation::Value(now.addingTimeInterval(-3600))}, {"title", foundation::Value(title)},
            {"message", foundation::Value("Text")}, {"start", foundation::Value(now.addingTimeInterval(-3600))},
            {"end", foundation::Value(now.addingTimeInterval(86400))}}));
    ASSERT_EQ(storage.unreadActualMessages().size(), 2u);
    open();
    home->setNewMessagesCount(2);

    tapTile(9);
    auto* messages = dynamic_cast<MessagesViewController*>(home->presentedViewContoller().get());
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->data().size(), 2u);
    // Opening the screen alone marks the messages as seen; none of them was tapped.
    EXPECT_TRUE(storage.unreadActualMessages().empty());
    EXPECT_EQ(home->menuItemWithTag(9)->badgeLabel->text(), "2");
}

// The map is presented modally in a navigation controller of its own, so the slot for sliding
// children stays empty in both halves of the test.
TEST_F(HomeTest, TheMapOpensModallyOnlyWhenItsResourcesAreThere)
{
    open();
    // The folder is never created, so the map finds no resources at this path.
    MapInitiator::setResourceBundlePathForTesting(dir.path() / "no-map-resources");
    tapTile(8); // no map resources there
    EXPECT_FALSE(home->presentedViewController());
    EXPECT_FALSE(home->presentedViewContoller());
    std::ifstream log(services::Analytics::logFile());
    std::stringstream events;
    events << log.rdbuf();
    // The event is logged for the tap itself, even though no map came up.
    EXPECT_NE(events.str().find("GIS_MAP_SCREEN_OPENED"), std::string::npos);

    auto bundle = dir.path() / "map-resources";
    // An empty folder is enough: what decides is that it exists, not what it holds.
    std::filesystem::create_directories(bundle);
    MapInitiator::setResourceBundlePathForTesting(bundle);
    tapTile(8);
    // The path is static state, so it is reset right after the tap, before an assertion can end
    // the test and leave it to others.
    MapInitiator::setResourceBundlePathForTesting(std::nullopt);
    auto* navigation = dynamic_cast<MapNavigationController*>(home->presentedViewController());
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(dynamic_cast<MapViewController*>(navigation->topViewController()));
    EXPECT_FALSE(home->presentedViewContoller());
}

} // namespace
