// The map screen's own parts on a phone: its bar items and drop-down list as loaded, the find item
// opening and closing the search panel (the close item back at once, the area selector only when
// the panel is out), a choice of the panel in the other area switching the map before marking,
// and the drop-down list's choice of the same or the other area.

#include "MapViewControllerTestSupport.h"

#include "map/MapAreasDropDownListView.h"
#include "map/MapNavigationAreaSelectorItem.h"
#include "map/MapNavigationCloseItem.h"
#include "map/MapNavigationMenuItem.h"
#include "map/MapSearchView.h"
#include "platform/map/Callout.h"
#include "platform/map/GraphicsLayer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

using mapscreentest::MapScreenTest;

namespace {

// The helpers read the screen's state afresh on each call, so a test can ask the same question
// before and after it moves the clock. The tap helper toggles: whether it opens or closes the
// panel depends on the state the test has left it in.
class MapScreenPartsTest : public MapScreenTest {
protected:
    MapScreenPartsTest() { useDevice(ui::UserInterfaceIdiom::Phone); }

    bool tapFind() { return driver->tap(*screen->findItem->menuButton); }
    bool closeItemShown() const { return !screen->closeItem->isHidden(); }
    // 1 while the selector works for the map, 0 while the search panel has replaced it with the
    // inactive view.
    double activeAlpha() const { return screen->areaSelectorItem->activeView->alpha(); }
    // A closed panel is kept in searchView, so a non-null pointer alone doesn't mean it is on
    // screen; its superview does.
    bool panelInView() const { return screen->searchView && screen->searchView->superview() == screen->view().get(); }
};

TEST_F(MapScreenPartsTest, TheScreenLoadsItsBarItemsListAndMapOnTheStoresItWasGiven)
{
    open();
    auto* bar = screen->navigationController()->navigationBar();
    // The order matters as well as the count: the find item comes first, the area selector second.
    ASSERT_EQ(screen->leftBarButtonItems.size(), 2u);
    EXPECT_EQ(screen->leftBarButtonItems[0], screen->findItem);
    EXPECT_EQ(screen->leftBarButtonItems[1], screen->areaSelectorItem);
    ASSERT_EQ(screen->rightBarButtonItems.size(), 1u);
    EXPECT_EQ(screen->rightBarButtonItems[0], screen->closeItem);
    EXPECT_EQ(screen->findItem->delegate(), screen.get());
    EXPECT_EQ(screen->areaSelectorItem->delegate(), screen.get());
    EXPECT_EQ(screen->closeItem->delegate(), screen.get());
    EXPECT_EQ(bar->barStyle(), ui::BarStyle::Black);
    EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::LightContent);

    ASSERT_TRUE(screen->dropDownList);
    EXPECT_EQ(screen->dropDownList->superview(), screen->view().get());
    EXPECT_EQ(screen->dropDownList->frame().origin.x, MapViewController::DropDownListX);
    EXPECT_EQ(screen->dropDownList->frame().origin.y, MapViewController::DropDownListY);
    EXPECT_TRUE(screen->dropDownList->isHidden());
    EXPECT_EQ(screen->dropDownList->delegate(), screen.get());

    // The map fills the screen below the bar, landscape on a phone.
    const ui::Rect map = screen->mapView()->convertRect(screen->mapView()->bounds(), window.get());
    // The map's bounds were converted to window coordinates, so they can be compared directly with
    // the bar's height and the window's width.
    EXPECT_EQ(map.origin.y, bar->frame().size.height);
    EXPECT_EQ(map.size.width, window->bounds().size.width);
    EXPECT_GT(map.size.width, map.size.height);
    EXPECT_EQ(screen->mapView()->delegate(), screen.get());
    EXPECT_FALSE(screen->searchView) << "made on the first find";
}

TEST_F(MapScreenPartsTest, FindOpensThePanelAndFindAgainClosesItTheCloseItemAtOnceTheSelectorWhenItIsOut)
{
    open();
    ASSERT_TRUE(tapFind());
    ASSERT_TRUE(screen->searchView);
    EXPECT_TRUE(screen->searchView->isShowed());
    EXPECT_EQ(screen->searchView->delegate(), screen.get());
    EXPECT_EQ(screen->searchView->frame(), screen->view()->bounds());
    // Checked before any time passes: the close item goes as soon as the panel starts to open.
    EXPECT_FALSE(closeItemShown());
    settle();
    EXPECT_EQ(activeAlpha(), 0) << "the selector shows the search's area";
    EXPECT_EQ(screen->areaSelectorItem->inactiveView->alpha(), 1);

    ASSERT_TRUE(tapFind());
    EXPECT_FALSE(screen->searchView->isShowed());
    EXPECT_TRUE(closeItemShown()) << "back at once";
    // A quarter of a second falls inside the slide, so the panel must still be in the view and the
    // selector still inactive. A slide shortened to that length or less would fail here.
    clock->advance(0.25);
    EXPECT_EQ(activeAlpha(), 0) << "not while the panel slides out";
    EXPECT_TRUE(panelInView());
    settle();
    EXPECT_EQ(activeAlpha(), 1);
    EXPECT_FALSE(panelInView()) << "taken out, kept for the next find";
    // Held to prove that the next find reuses this very object.
    auto panel = screen->searchView;

    // The next find brings the same panel back, for the area now shown.
    screen->changeToMapType(MapViewController::ArrivalArea);
    // The area was changed while the panel was out, so the find itself has to hand the new area to
    // the kept panel.
    ASSERT_TRUE(tapFind());
    EXPECT_EQ(screen->searchView, panel);
    EXPECT_TRUE(panelInView());
    EXPECT_EQ(panel->mapType(), MapViewController::ArrivalArea);
}

TEST_F(MapScreenPartsTest, APickOfThePanelInTheOtherAreaSwitchesTheMapBeforeMarking)
{
    open();
    ASSERT_TRUE(waitForBothAreas());
    struct Case {
        const char* name;
        bool gates;
        int shownArea;
        int pickedArea;
        const char* place;
    };
    // Each case starts with the area that is not picked. Taxi is picked in arrivals while
    // departures show; C7 is picked in departures while arrivals show.
    const Case cases[] = {
        {"a place of the arrival area", false, MapViewController::DepartureArea, MapViewController::ArrivalArea, "Taxi"},
        {"a gate while the arrival area shows", true, MapViewController::ArrivalArea, MapViewController::DepartureArea,
         "C7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->changeToMapType(c.shownArea);
        // Find toggles the panel, so this opens it only because the previous case ended with it
        // closed.
        ASSERT_TRUE(tapFind());
        settle();
        auto feature = featureNamed(c.pickedArea, c.place);
        ASSERT_TRUE(feature);
        // The delegate methods are called directly, with the ids and the area a pick in the panel
        // would report; gates and other places arrive through different methods.
        if (c.gates)
            screen->searchViewDidSelectListOfGates({idOf(feature)}, c.pickedArea);
        else
            screen->searchViewDidSelecteListOfPOI({idOf(feature)}, c.pickedArea);
        EXPECT_EQ(screen->mapView()->currentMapType(), c.pickedArea);
        EXPECT_EQ(screen->areaSelectorItem->mapType(), c.pickedArea);
        ASSERT_EQ(screen->mapView()->markedBasePOIs().size(), 1u);
        EXPECT_EQ(screen->mapView()->markedBasePOIs().front(), feature);
        // The callout needs the place in the area shown: the switch came first.
        EXPECT_FALSE(screen->mapView()->callout().isHidden());
        EXPECT_TRUE(closeItemShown());
        // The pick closes the panel as the find item does: state and close item change at once,
        // while the removal and the selector wait for the slide to end.
        EXPECT_FALSE(screen->searchView->isShowed());
        settle();
        EXPECT_FALSE(panelInView());
        EXPECT_EQ(activeAlpha(), 1);
    }
}

TEST_F(MapScreenPartsTest, ThePanelsIdsBecomeTheAreasFeaturesInOrderWithPlaceholders)
{
    open();
    ASSERT_TRUE(waitForBothAreas());
    auto taxi = featureNamed(1, "Taxi");
    auto train = featureNamed(1, "Train");
    auto gate = featureNamed(0, "C7");
    // The result keeps the length and order of the ids. For area 1 the four ids give train, null,
    // taxi, null: 987654 belongs to no place, and C7 exists, but in area 0.
    auto list = screen->findListOfFeaturesWithPoiIDList({idOf(train), 987654, idOf(taxi), idOf(gate)}, 1);
    EXPECT_EQ(list, (std::vector<map::FeatureRef>{train, nullptr, taxi, nullptr}))
        << "an unknown id and another area's place are placeholders";
    // An area that doesn't exist still gives one entry per id, so front() has an element to read.
    EXPECT_TRUE(screen->findListOfFeaturesWithPoiIDList({idOf(taxi)}, 7).front() == nullptr);

    // A list with placeholders pins the features it has.
    screen->searchViewDidSelecteListOfPOI({idOf(train), 987654, idOf(taxi)}, 1);
    // Three ids went in and two features are pinned: the placeholder is skipped and the order
    // kept.
    EXPECT_EQ(screen->mapView()->markedBasePOIs(), (std::vector<map::FeatureRef>{train, taxi}));
}

TEST_F(MapScreenPartsTest, TheDropDownListsPickOfTheSameAreaOnlyHidesItTheOtherSwitchesAndOutdatesThePanel)
{
    open();
    ASSERT_TRUE(waitForBothAreas());
    // A panel that has its lists: opened and closed once.
    ASSERT_TRUE(tapFind());
    settle();
    ASSERT_TRUE(tapFind());
    settle();
    // The cases below read this flag, so it has to start as false; otherwise the first case could
    // not show that picking the same area leaves it alone.
    ASSERT_FALSE(screen->searchView->needsToUpdate());

    struct Case {
        const char* name;
        bool departureButton;
        int area;
        bool outdated;
    };
    // The cases run in order on one screen. Nothing opens the panel between them, so once the
    // switch to arrivals has raised the flag it is still up when departures are picked again.
    const Case cases[] = {
        {"the area shown", true, MapViewController::DepartureArea, false},
        {"the other area", false, MapViewController::ArrivalArea, true},
        {"back", true, MapViewController::DepartureArea, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(driver->tap(*screen->areaSelectorItem->dropdownButton));
        settle();
        ASSERT_FALSE(screen->dropDownList->isHidden());
        EXPECT_EQ(screen->dropDownList->alpha(), 1);
        auto& list = *screen->dropDownList;
        // The button is tapped after the list has settled at full alpha, so the tap goes to a list
        // that is completely shown.
        ASSERT_TRUE(driver->tap(c.departureButton ? *list.departureButton : *list.arrivalButton));
        settle();
        EXPECT_TRUE(list.isHidden());
        EXPECT_EQ(screen->mapView()->currentMapType(), c.area);
        EXPECT_EQ(screen->areaSelectorItem->mapType(), c.area);
        EXPECT_EQ(screen->searchView->needsToUpdate(), c.outdated);
    }

    // The area selector's button closes the list it opened; so does the find item.
    ASSERT_TRUE(driver->tap(*screen->areaSelectorItem->dropdownButton));
    settle();
    ASSERT_TRUE(driver->tap(*screen->areaSelectorItem->dropdownButton));
    settle();
    EXPECT_TRUE(screen->dropDownList->isHidden());
    ASSERT_TRUE(driver->tap(*screen->areaSelectorItem->dropdownButton));
    settle();
    ASSERT_TRUE(tapFind());
    settle();
    EXPECT_TRUE(screen->dropDownList->isHidden());
}

TEST_F(MapScreenPartsTest, AnAreasReportRefreshesAShownPanelAndOutdatesAHiddenOneOfThatAreaOnly)
{
    auto map = makeScreen();
    present(map);
    // The panel is opened without waiting for the areas first, so that their reports reach it
    // while it is shown.
    ASSERT_TRUE(tapFind());
    settle();
    auto panel = screen->searchView;
    ASSERT_TRUE(panel && panel->isShowed());
    ASSERT_FALSE(panel->needsToUpdate());
    ASSERT_TRUE(waitForBothAreas());
    EXPECT_FALSE(panel->needsToUpdate()) << "shown: refreshed at once";
    EXPECT_GT(panel->dataSource().dataCount(), 0) << "with the places that came";

    // Closes the panel; from here on it is hidden, with departures as its area.
    ASSERT_TRUE(tapFind());
    settle();
    struct Case {
        int reportedArea;
        bool outdated;
    };
    // Arrivals must come first. The flag stays up once raised, so a departure report before it
    // would make the arrival case fail.
    for (const Case& c : {Case{MapViewController::ArrivalArea, false}, Case{MapViewController::DepartureArea, true}}) {
        SCOPED_TRACE(c.reportedArea);
        // Calls the screen's own report handler by hand, with no new import, then drains the run
        // loop before the flag is read.
        screen->mapView(*screen->mapView(), nullptr, c.reportedArea);
        runUntilIdle();
        EXPECT_EQ(panel->needsToUpdate(), c.outdated);
    }
}

TEST_F(MapScreenPartsTest, TheCloseItemCleansTheMapAndDismissesIt)
{
    open();
    // Without layers beforehand, the check for an empty list after closing would prove nothing.
    ASSERT_FALSE(screen->mapView()->mapLayers().empty());
    close();
    EXPECT_TRUE(screen->mapView()->mapLayers().empty());
}

} // namespace
