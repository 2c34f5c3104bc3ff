// The map's navigation chrome: the spacer in front of the bar's entries per device and system,
// the bar's height, the entries' placement (kept on phones from 9.0 on), the presentation
// orientation of the map's navigation controller, the items' buttons and widths, the area
// selector's texts and views, and the area drop-down list's picks and fades.

#include "core/QXANavigationController.h"
#include "map/AreaTextField.h"
#include "map/MapAreasDropDownListView.h"
#include "map/MapAreasDropDownListViewDelegate.h"
#include "map/MapBaseViewController.h"
#include "map/MapBundle.h"
#include "map/MapFontManager.h"
#include "map/MapNavigationAreaSelectorItem.h"
#include "map/MapNavigationBar.h"
#include "map/MapNavigationCloseItem.h"
#include "map/MapNavigationController.h"
#include "map/MapNavigationItemDelegate.h"
#include "map/MapNavigationMenuItem.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ui::InterfaceOrientation;
using ui::Rect;
using ui::Size;
using ui::UserInterfaceIdiom;

namespace {

// Sets the device family and system version for one test and puts them back.
class DeviceGuard {
public:
    // Reads the device as it is before the test changes it; the destructor writes these two values
    // back, also when an assertion ends the test early.
    DeviceGuard()
        : m_idiom(ui::Screen::main().idiom())
        , m_version(ui::Device::currentDevice().systemVersion())
    {
        MapBundle::sharedInstance(); // its settings are the phone's, whatever a test sets later
    }
    ~DeviceGuard() { set(m_idiom, m_version); }
    void set(UserInterfaceIdiom idiom, std::string version)
    {
        ui::Screen::main().setIdiom(idiom);
        ui::Device::currentDevice().setSystemVersion(std::move(version));
    }

private:
    UserInterfaceIdiom m_idiom;
    std::string m_version;
};

// Read from the shared bundle, which was first made under the phone's settings, so the height does
// not follow the device a test sets.
double barHeight()
{
    return MapBundle::sharedInstance().settings().navigationBarHeight;
}

// GoogleTest makes a new fixture for each test, so every test starts with its own clock and with
// the device as the guard of the previous one left it.
struct MapNavigationTest : ::testing::Test {
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    DeviceGuard device;
};

TEST_F(MapNavigationTest, TheSpacerBeforeTheEntriesDependsOnDeviceAndSystem)
{
    struct Case {
        UserInterfaceIdiom idiom;
        const char* version;
        double width;
    };
    // Phones from 9.0 on get 1, other devices from 7.0 on get -14, and 6.1 gets -4. The 10.3 case
    // needs versions compared as numbers: as text, "10.3" would sort before "9.0" and give a
    // different width.
    for (const Case& c : {Case{UserInterfaceIdiom::Phone, "9.0", 1}, Case{UserInterfaceIdiom::Phone, "10.3", 1},
                          Case{UserInterfaceIdiom::Phone, "8.4", -14}, Case{UserInterfaceIdiom::Pad, "9.0", -14},
                          Case{UserInterfaceIdiom::Pad, "8.0", -14}, Case{UserInterfaceIdiom::Phone, "7.0", -14},
                          Case{UserInterfaceIdiom::Phone, "6.1", -4}}) {
        // Checks the rule twice, once with the device passed in and once through the spacer, which
        // takes family and version from the current device. That is why the device is set between
        // the two.
        EXPECT_EQ(MapBaseViewController::negativeSpacerWidth(c.idiom, c.version), c.width) << c.version;
        device.set(c.idiom, c.version);
        ui::BarButtonItem spacer = MapBaseViewController::createNegativeSpacer();
        EXPECT_TRUE(spacer.isFixedSpace());
        EXPECT_EQ(spacer.width, c.width) << c.version;
    }
}

TEST_F(MapNavigationTest, TheMapBarIsTheModulesHeightWhateverItIsOffered)
{
    EXPECT_EQ(barHeight(), 38);
    MapNavigationBar bar;
    // The offered width is passed through and the offered height is ignored, even when it is 0 or
    // larger than the bar.
    for (Size offered : {Size{320, 44}, Size{568, 0}, Size{1024, 100}})
        EXPECT_EQ(bar.sizeThatFits(offered), (Size{offered.width, 38}));

    auto root = std::make_shared<MapBaseViewController>();
    auto navigation = MapBaseViewController::createNavigationControllerWithRoot(root);
    ASSERT_EQ(navigation->topViewController(), root.get());
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 568, 320});
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    // The controller has to be built with the module's own bar class; an ordinary bar would not
    // bring the height of 38.
    ASSERT_TRUE(dynamic_cast<MapNavigationBar*>(navigation->navigationBar()));
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->navigationBar()->frame(), (Rect{0, 0, 568, 38}));
    // The screen's view begins where the bar ends and takes the rest of the window, 320 - 38 = 282
    // points, so nothing of it lies under the bar.
    EXPECT_EQ(root->view()->frame(), (Rect{0, 38, 568, 320 - 38}));
    EXPECT_FALSE(navigation->doNotWantFullScreenLayout);
    EXPECT_EQ(navigation->edgesForExtendedLayout(), ui::RectEdgeNone);
}

// A map screen with two views at the left and one at the right.
class DressedScreen : public MapBaseViewController {
public:
    // The lists are filled before customizeNavigationBar, which turns them into the bar's entries;
    // views added to the lists afterwards would not be part of that call.
    void viewDidLoad() override
    {
        leftBarButtonItems = {left1, left2};
        rightBarButtonItems = {right};
        customizeNavigationBar();
    }
    // The three views differ in width, so a mixed-up order or side shows in the positions checked
    // by the test.
    std::shared_ptr<ui::View> left1 = std::make_shared<ui::View>(Rect{0, 0, 40, 30});
    std::shared_ptr<ui::View> left2 = std::make_shared<ui::View>(Rect{0, 0, 60, 30});
    std::shared_ptr<ui::View> right = std::make_shared<ui::View>(Rect{0, 0, 50, 30});
};

TEST_F(MapNavigationTest, TheDressedBarShowsTheScreensViewsAfterTheSpacerAndPhonesFromNineKeepThem)
{
    struct Case {
        UserInterfaceIdiom idiom;
        const char* version;
        double width;  // of the window
        double spacer;
        bool keepsFrames;
    };
    // The two phone cases differ in the version alone, and the tablet at 9.0 shows that the newer
    // behaviour depends on the family as well.
    for (const Case& c : {Case{UserInterfaceIdiom::Phone, "8.0", 568, -14, false},
                          Case{UserInterfaceIdiom::Phone, "9.0", 568, 1, true},
                          Case{UserInterfaceIdiom::Pad, "9.0", 1024, -14, false}}) {
        // Has to come before the screen is made and shown, because the spacer is chosen from the
        // current device when the bar is customised.
        device.set(c.idiom, c.version);
        auto screen = std::make_shared<DressedScreen>();
        auto navigation = MapBaseViewController::createNavigationControllerWithRoot(screen);
        auto window = std::make_shared<ui::Window>(Rect{0, 0, c.width, 320});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        ui::NavigationBar* bar = navigation->navigationBar();
        EXPECT_TRUE(bar->backgroundImage()) << c.version;
        const auto& left = screen->navigationItem().leftBarButtonItems;
        // The spacer comes first and the two views follow in the order given; the right side
        // likewise holds a spacer and its one view.
        ASSERT_EQ(left.size(), 3u);
        EXPECT_TRUE(left[0].isFixedSpace());
        EXPECT_EQ(left[0].width, c.spacer);
        EXPECT_EQ(left[1].customView, screen->left1);
        EXPECT_EQ(left[2].customView, screen->left2);
        ASSERT_EQ(screen->navigationItem().rightBarButtonItems.size(), 2u);

        // A negative spacer pulls the first view towards the edge. The views are 30 high in a bar
        // of 38, so they are centred at y = (38 - 30) / 2 = 4.
        double start = ui::NavigationBar::EdgeMargin + c.spacer;
        EXPECT_EQ(screen->left1->frame(), (Rect{start, 4, 40, 30})) << c.version;
        EXPECT_EQ(screen->left2->frame().x(), start + 40 + ui::NavigationBar::ItemSpacing);
        // The right side mirrors the left: the view ends as far from the right edge as the first
        // one starts from the left, so its x is that distance and its own width of 50 less than
        // the window's.
        EXPECT_EQ(screen->right->frame().x(), c.width - start - 50);

        // Moves the view by hand and asks for a new layout. Where frames are kept it stays at 100,
        // elsewhere the bar puts it back at its starting position.
        screen->left1->setFrame({100, 4, 40, 30});
        bar->setNeedsLayout();
        window->layoutIfNeeded();
        EXPECT_EQ(screen->left1->frame().x(), c.keepsFrames ? 100 : start) << c.version;
    }
}

// The map screen as the app presents it, from a portrait window.
struct MapPresentation {
    // The device has to be set before this is constructed, since the map's controller is made
    // together with it.
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> home = std::make_shared<QXANavigationController>(std::make_shared<ui::ViewController>());
    std::shared_ptr<MapNavigationController> map
        = MapBaseViewController::createNavigationControllerWithRoot(std::make_shared<MapBaseViewController>());

    // Shows the program's own portrait controller as root; the map is made but not presented, so
    // each test decides when and how that happens.
    explicit MapPresentation(Size screen)
        : window(std::make_shared<ui::Window>(Rect{{0, 0}, screen}))
    {
        window->setRootViewController(home);
        window->makeKeyAndVisible();
    }
};

TEST_F(MapNavigationTest, APhonePresentsTheMapInLandscapeLeftAndTurnsBackWhenItCloses)
{
    MapPresentation phone(ui::Screen::PhoneSize);
    // Asked before the presentation, because these answers decide how the window turns when the
    // map comes up.
    EXPECT_EQ(phone.map->supportedInterfaceOrientations(), ui::InterfaceOrientationMaskLandscape);
    EXPECT_EQ(phone.map->preferredInterfaceOrientationForPresentation(), InterfaceOrientation::LandscapeLeft);

    phone.home->presentViewController(phone.map, true);
    // The presentation is animated on the manual clock, so the geometry is final after a full
    // second has been let pass.
    clock.advance(1);
    EXPECT_EQ(phone.window->interfaceOrientation(), InterfaceOrientation::LandscapeLeft);
    // The window's sides have changed places: the phone's 320 x 568 points became 568 x 320, and
    // the bar spans the new width.
    EXPECT_EQ(phone.map->view()->frame(), (Rect{0, 0, 568, 320}));
    EXPECT_EQ(phone.map->navigationBar()->frame().size, (Size{568, 38}));
    EXPECT_EQ(ui::Application::shared().isStatusBarHidden(), MapBundle::sharedInstance().settings().isNavigationBarHidden);
    auto picture = ui::Renderer::render(*phone.window);
    // The picture has two pixels per point, so 568 x 320 points give 1136 x 640 pixels. It also
    // shows that the turned size reaches the renderer.
    EXPECT_EQ((Size{double(picture->pixelWidth()), double(picture->pixelHeight())}), (Size{1136, 640}));

    // Closing must undo all that presenting changed: the orientation, the window's bounds, the
    // size of the view underneath and the status bar.
    phone.map->dismissViewController(true);
    clock.advance(1);
    EXPECT_EQ(phone.window->interfaceOrientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(phone.window->bounds().size, ui::Screen::PhoneSize);
    EXPECT_EQ(phone.home->view()->frame().size, ui::Screen::PhoneSize);
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
}

TEST_F(MapNavigationTest, ATabletShowsTheMapInItsPortraitWindow)
{
    // Set before the presentation is made, so that the map's controller is built for a tablet.
    device.set(UserInterfaceIdiom::Pad, "8.0");
    MapPresentation tablet(ui::Screen::TabletSize);
    EXPECT_EQ(tablet.map->supportedInterfaceOrientations(), ui::InterfaceOrientationMaskAll);
    // Presented without animation, so no time has to pass before the checks. All orientations are
    // allowed here, hence the window has no reason to turn.
    tablet.home->presentViewController(tablet.map, false);
    EXPECT_EQ(tablet.window->interfaceOrientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(tablet.map->view()->frame().size, ui::Screen::TabletSize);
}

TEST_F(MapNavigationTest, TheProgramsNavigationControllersStayPortraitWhileTheMapsFollowsItsScreen)
{
    QXANavigationController program(std::make_shared<ui::ViewController>());
    EXPECT_FALSE(program.shouldAutorotate());
    EXPECT_EQ(program.supportedInterfaceOrientations(),
              ui::InterfaceOrientationMaskPortrait | ui::InterfaceOrientationMaskPortraitUpsideDown);
    EXPECT_EQ(program.preferredInterfaceOrientationForPresentation(), InterfaceOrientation::Portrait);

    // Without a screen to follow, the map's controller falls back to the same portrait
    // orientations as the program's, though it still allows rotation itself.
    MapNavigationController empty;
    EXPECT_TRUE(empty.shouldAutorotate());
    EXPECT_EQ(empty.supportedInterfaceOrientations(), program.supportedInterfaceOrientations());
    EXPECT_EQ(empty.prefersStatusBarHidden(), MapBundle::sharedInstance().settings().isNavigationBarHidden);
}

// Serves as delegate of both the items and the drop-down list. Each report keeps the item and the
// button it came with, so that a test can check the identity of the sender and not just the kind
// of event.
struct Reports : MapNavigationItemDelegate, MapAreasDropDownListViewDelegate {
    struct Report {
        std::string what;
        MapNavigationItem* item;
        ui::Button* sender;
    };
    std::vector<Report> items;
    std::vector<int> areas;
    void navigationItemDidClose(MapNavigationItem& item, ui::Button* sender) override
    {
        items.push_back({"close", &item, sender});
    }
    void navigationItemDidFind(MapNavigationItem& item, ui::Button* sender) override
    {
        items.push_back({"find", &item, sender});
    }
    void navigationItemDidAreaSelect(MapNavigationItem& item, ui::Button* sender) override
    {
        items.push_back({"area", &item, sender});
    }
    void areasDropDownList(MapAreasDropDownListView&, int didSelectArea) override { areas.push_back(didSelectArea); }
};

TEST_F(MapNavigationTest, EachItemReportsItsTappedButton)
{
    auto menu = MapNavigationMenuItem::loadFromNib();
    auto close = MapNavigationCloseItem::loadFromNib();
    auto area = MapNavigationAreaSelectorItem::loadFromNib();
    ASSERT_TRUE(menu && close && area);
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 568, 320});
    window->makeKeyAndVisible();
    menu->setFrame({0, 0, menu->frame().width(), 38});
    area->setFrame({100, 0, area->frame().width(), 38});
    close->setFrame({400, 0, close->frame().width(), 38});
    Reports reports;
    struct Case {
        MapNavigationItem* item;
        ui::Button* button;
        const char* what;
    };
    for (const Case& c : {Case{menu.get(), menu->menuButton.get(), "find"}, Case{close.get(), close->closeButton.get(), "close"},
                          Case{area.get(), area->dropdownButton.get(), "area"}}) {
        // The three items are put into the window one after the other and stay there, at x
        // positions 0, 100 and 400.
        window->addSubview(c.item->sharedView());
        ui::TestDriver driver(window);
        // The first tap is made without a delegate and must be harmless, but it does have to reach
        // the button; otherwise the empty list checked next would prove nothing.
        ASSERT_TRUE(driver.tap(*c.button)) << c.what;
        EXPECT_TRUE(reports.items.empty()) << "no delegate, no report";
        c.item->setDelegate(&reports);
        driver.tap(*c.button);
        // Exactly one report is expected, which also shows that the tap made before the delegate
        // was set is not delivered late.
        ASSERT_EQ(reports.items.size(), 1u) << c.what;
        EXPECT_EQ(reports.items[0].what, c.what);
        EXPECT_EQ(reports.items[0].item, c.item);
        EXPECT_EQ(reports.items[0].sender, c.button);
        // Emptied for the next item, whose first tap must again leave no report.
        reports.items.clear();
    }
}

TEST_F(MapNavigationTest, FindAndCloseItemsAreAsWideAsTheirTitles)
{
    const ui::Font& font = MapFontManager::sharedInstance().ardaneMedium_15_0();
    auto menu = MapNavigationMenuItem::loadFromNib();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menuButton->currentTitle(), "Find");
    EXPECT_EQ(menu->menuButton->currentTitleColor(), ui::Color::whiteColor());
    // Measures the title with the same font and size limit as the item, so the expected width
    // follows the font and is not a fixed number.
    double findWidth = ui::TextMeasure::boundingSize("Find", font, MapNavigationMenuItem::TitleLimit).width;
    EXPECT_GT(findWidth, 0);
    // The button ends where its text ends: the x at which the title starts plus the width of the
    // text, with nothing added on the right. The item itself is exactly as wide as its button.
    EXPECT_DOUBLE_EQ(menu->menuButton->frame().width(), menu->menuButton->titleLabel()->frame().x() + findWidth);
    EXPECT_DOUBLE_EQ(menu->frame().width(), menu->menuButton->frame().width());

    auto close = MapNavigationCloseItem::loadFromNib();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->closeButton->currentTitle(), "Close");
    double closeWidth = ui::TextMeasure::boundingSize("Close", font, {200, close->frame().height()}).width;
    // Here the width is the text plus a fixed 28 points, wherever the title starts; a text of 40
    // points would give a button and an item of 68.
    EXPECT_DOUBLE_EQ(close->closeButton->frame().width(), closeWidth + 28);
    EXPECT_DOUBLE_EQ(close->frame().width(), closeWidth + 28);
}

TEST_F(MapNavigationTest, TheAreaSelectorShowsTheAreaItIsGivenAndNeverEditsIt)
{
    auto area = MapNavigationAreaSelectorItem::loadFromNib();
    ASSERT_TRUE(area);
    // As loaded and before any area is set, the item already stands for departures and shows the
    // matching texts.
    EXPECT_EQ(area->mapType(), 0);
    EXPECT_EQ(area->areaTextField->text(), "Departures");
    EXPECT_EQ(area->inactiveLabel->text(), "in Departures");
    struct Case {
        int type;
        const char* name;
        const char* context;
    };
    // Numbers outside the two areas are kept as given, but they still select a text: 2 shows the
    // arrivals like 1, and -1 the departures like 0.
    for (const Case& c : {Case{1, "Arrivals", "in Arrivals"}, Case{2, "Arrivals", "in Arrivals"},
                          Case{0, "Departures", "in Departures"}, Case{-1, "Departures", "in Departures"}}) {
        area->setMapType(c.type);
        EXPECT_EQ(area->mapType(), c.type);
        EXPECT_EQ(area->areaTextField->text(), c.name) << c.type;
        EXPECT_EQ(area->inactiveLabel->text(), c.context) << c.type;
    }

    auto window = std::make_shared<ui::Window>(Rect{0, 0, 568, 320});
    window->makeKeyAndVisible();
    window->addSubview(area);
    ui::TestDriver driver(window);
    // Editing is refused along each way in: asking for the focus directly, tapping the field, and
    // the delegate question that comes before editing.
    EXPECT_FALSE(area->areaTextField->becomeFirstResponder());
    driver.tap(*area->areaTextField);
    EXPECT_FALSE(area->areaTextField->isFirstResponder());
    EXPECT_FALSE(area->textFieldShouldBeginEditing(area->areaTextField.get()));

    EXPECT_EQ(area->activeView->alpha(), 1);
    EXPECT_EQ(area->inactiveView->alpha(), 0);
    // The two views fade across each other. After 0.15 seconds the active one must be partly
    // visible, and after 0.35 seconds in total the change must be complete.
    area->showInactiveViewAnimated(true);
    clock.advance(0.15);
    EXPECT_GT(area->activeView->alpha(), 0);
    EXPECT_LT(area->activeView->alpha(), 1);
    clock.advance(0.2);
    EXPECT_EQ(area->activeView->alpha(), 0);
    EXPECT_EQ(area->inactiveView->alpha(), 1);
    // Without animation both values are in place at once, so the clock is not moved.
    area->showActiveViewAnimated(false);
    EXPECT_EQ(area->activeView->alpha(), 1);
    EXPECT_EQ(area->inactiveView->alpha(), 0);
}

TEST_F(MapNavigationTest, TheDropDownListReportsTheTappedAreaWhateverIsSelected)
{
    auto list = MapAreasDropDownListView::loadFromNib();
    ASSERT_TRUE(list);
    // Freshly loaded, the list is both hidden and transparent, so showing it has to change the two
    // together.
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(list->alpha(), 0);
    EXPECT_FALSE(list->isInHidingProcess());
    EXPECT_EQ(list->departureButton->currentTitle(), "Departures");
    EXPECT_EQ(list->arrivalButton->currentTitle(), "Arrivals");
    auto background = list->backgourndImageView->image();
    ASSERT_TRUE(background);
    // Insets of half the picture's size on each side leave no area in the middle that is drawn as
    // it is, so the corners keep their shape at any size of the list. A picture of 20 x 10 would
    // have 5 at top and bottom and 10 at left and right.
    EXPECT_EQ(background->capInsets(), (ui::EdgeInsets{background->size().height / 2, background->size().width / 2,
                                                       background->size().height / 2, background->size().width / 2}));

    Reports reports;
    list->setDelegate(&reports);
    struct Case {
        int current;
        bool departure;
        int reported;
    };
    // Covers both buttons with each area selected. A tap on the area that is already current is
    // reported like any other.
    for (const Case& c : {Case{0, true, 0}, Case{0, false, 1}, Case{1, true, 0}, Case{1, false, 1}}) {
        list->setCurrentArea(c.current);
        // Emptied after the current area has been set, so that what is compared below comes from
        // the tap alone.
        reports.areas.clear();
        list->buttonTap(c.departure ? list->departureButton.get() : list->arrivalButton.get());
        EXPECT_EQ(reports.areas, std::vector<int>{c.reported});
        // The tap also makes the picked area the current one, and the selection of the two buttons
        // follows it.
        EXPECT_EQ(list->currentArea(), c.reported);
        EXPECT_EQ(list->departureButton->isSelected(), c.reported == 0);
        EXPECT_EQ(list->arrivalButton->isSelected(), c.reported == 1);
    }
    // An area that neither button stands for selects none of them, unlike the area selector, which
    // shows arrivals for 2.
    list->setCurrentArea(2);
    EXPECT_FALSE(list->departureButton->isSelected());
    EXPECT_FALSE(list->arrivalButton->isSelected());
}

TEST_F(MapNavigationTest, ASecondAnimatedHideMakesTheListTransparentAtOnceAndTheFirstStillHidesIt)
{
    auto list = MapAreasDropDownListView::loadFromNib();
    ASSERT_TRUE(list);
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 568, 320});
    window->makeKeyAndVisible();
    window->addSubview(list);

    list->showAnimated(true);
    EXPECT_FALSE(list->isHidden());
    // Lets the fade-in reach its end, so that the hiding starts from a fully visible list.
    clock.advance(0.35);
    EXPECT_EQ(list->alpha(), 1);

    list->hideAnimated(true);
    EXPECT_TRUE(list->isInHidingProcess());
    // A tenth of a second into the fade the list must still be partly visible, which proves that
    // the second call comes while the first is running.
    clock.advance(0.1);
    EXPECT_GT(list->alpha(), 0);
    // The second call does not start another fade. It drops the opacity to 0 at once, and the
    // hidden flag is left to the end of the first.
    list->hideAnimated(true);
    EXPECT_EQ(list->alpha(), 0);
    EXPECT_FALSE(list->isHidden()) << "flagged hidden only by the running fade";
    // By now 0.4 seconds have passed since the first call, enough for its fade to end, set the
    // flag and clear the mark of a hiding in progress.
    clock.advance(0.3);
    EXPECT_TRUE(list->isHidden());
    EXPECT_FALSE(list->isInHidingProcess());

    // Without animation: transparent only, not flagged hidden.
    list->show();
    list->hideAnimated(false);
    EXPECT_EQ(list->alpha(), 0);
    EXPECT_FALSE(list->isHidden());
    EXPECT_FALSE(list->isInHidingProcess());
    // Waits longer than a fade takes, to show that no late completion flags the list as hidden
    // afterwards.
    clock.advance(0.5);
    EXPECT_FALSE(list->isHidden());
}

} // namespace
