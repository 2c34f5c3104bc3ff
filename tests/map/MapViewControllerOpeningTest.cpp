// The map screen as its openers use it: every opening empties and refills the store, also while
// the last screen's import is still running; a tracked departure's gate is marked 0.2 s after the
// departure area's report and waits through the arrival one, and on the real clock it is marked
// whether the map data is stored before the request or comes after it; a tracked arrival opens on
// the arrival area; a shop chosen at opening is marked in its own area; and after a gate request
// the screen still hears every report, touch and info tap.

#include "MapViewControllerTestSupport.h"

#include "map/MapAreasDropDownListView.h"
#include "map/MapNavigationAreaSelectorItem.h"
#include "map/MapNavigationCloseItem.h"
#include "map/MapPOICalloutView.h"
#include "map/MapPOIDetailsViewController.h"
#include "map/MapPOIItem.h"
#include "map/MapViewControllerFindGateHelper.h"
#include "platform/foundation/RunLoop.h"
#include "platform/map/Callout.h"
#include "platform/map/GraphicsLayer.h"
#include "standin/MapService.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using mapscreentest::MapScreenTest;
using standin::MapService;

namespace {

class MapScreenOpeningTest : public MapScreenTest {
protected:
    MapScreenOpeningTest() { useDevice(ui::UserInterfaceIdiom::Phone); }

    // Each stored place's area and id; a place stored twice shows as a repeat.
    std::pair<std::set<std::pair<std::int64_t, std::int64_t>>, std::size_t> storedPlaces()
    {
        std::set<std::pair<std::int64_t, std::int64_t>> places;
        std::size_t repeats = 0;
        auto records = store->context().fetch({"MapPOIItem"});
        for (const auto& record : records.value_or(std::vector<store::ObjectRef>{})) {
            auto place = std::dynamic_pointer_cast<MapPOIItem>(record);
            auto subcategory = place ? place->subcategory() : nullptr;
            std::pair key{subcategory ? subcategory->mapArea().value_or(-1) : -1, place ? place->id().value_or(-1) : -1};
            if (!places.insert(key).second)
                ++repeats;
        }
        return {places, repeats};
    }

    std::vector<map::FeatureRef> pinnedFeatures() const { return screen->mapView()->markedBasePOIs(); }
};

// The opener asks for the gate when its presentation has ended, and the stand-in's replies race it.
class MapScreenRealClockTest : public MapScreenTest {
protected:
    MapScreenRealClockTest()
        : MapScreenTest(TimeSource::Real)
    {
        useDevice(ui::UserInterfaceIdiom::Phone);
    }

    void expectGatePinned(const std::string& gate)
    {
        ASSERT_TRUE(waitFor([&] { return !screen->mapView()->markedBasePOIs().empty(); }, 30))
            << "gate " << gate << " was never marked";
        const auto pinned = screen->mapView()->markedBasePOIs();
        ASSERT_EQ(pinned.size(), 1u);
        EXPECT_EQ(pinned.front(), featureNamed(MapViewController::DepartureArea, gate));
        EXPECT_FALSE(screen->selectedGate()) << "found: no longer pending";
        EXPECT_FALSE(screen->mapView()->callout().isHidden());
        EXPECT_EQ(screen->mapView()->currentMapType(), MapViewController::DepartureArea);
    }
};

TEST_F(MapScreenOpeningTest, EveryOpeningEmptiesTheStoreAndRefillsItAndTheSecondStartsOnDepartureWithoutPins)
{
    open();
    ASSERT_TRUE(waitForBothAreas());
    EXPECT_EQ(placeCount(), standinPlaceCount());
    // The first map is left on the arrival area with a pin.
    screen->changeToMapType(MapViewController::ArrivalArea);
    screen->mapView()->markPOIWithGraphList({featureNamed(1, "Taxi")});
    ASSERT_EQ(pinnedFeatures().size(), 1u);
    close();
    auto first = screen;

    auto second = makeScreen();
    auto navigation = MapBaseViewController::createNavigationControllerWithRoot(second);
    second->view();
    EXPECT_EQ(placeCount(), 0u) << "emptied as the new screen loads";
    present(second);
    EXPECT_EQ(second->mapView()->currentMapType(), MapViewController::DepartureArea);
    EXPECT_EQ(second->areaSelectorItem->mapType(), MapViewController::DepartureArea);
    EXPECT_TRUE(second->mapView()->pinsLayer()->graphics().empty());
    EXPECT_TRUE(second->mapView()->markedPOIs().empty());

    ASSERT_TRUE(waitForBothAreas());
    auto [places, repeats] = storedPlaces();
    EXPECT_EQ(places.size(), standinPlaceCount());
    EXPECT_EQ(repeats, 0u);
    EXPECT_EQ(reportsOf(*first).size(), 2u) << "the closed screen hears nothing more";
}

TEST_F(MapScreenOpeningTest, AnImportOfTheLastScreenStillRunningNeverWritesIntoTheNewOnesStore)
{
    // A departure area of some thousands of places keeps its import busy for a while.
    nlohmann::json departure = MapService::places(MapService::Area::Departure);
    const std::size_t own = departure.size();
    for (std::size_t copy = 0; copy < 3000; ++copy) {
        nlohmann::json place = departure[copy % own];
        place["attributes"]["POIID"] = 100000 + int(copy);
        departure.push_back(std::move(place));
    }
    const std::size_t expected = departure.size() + MapService::places(MapService::Area::Arrival).size();
    ASSERT_TRUE(standin.server().service<MapService>().setFeatures(MapService::Area::Departure, departure));

    open();
    auto first = screen;
    // The first screen's departure import has begun (its features are in) but not saved its last
    // place yet: it saves the places a batch at a time.
    auto departureStored = [&] { return store->findPoiWithID(100000, MapViewController::DepartureArea) != nullptr; };
    auto departureComplete = [&] {
        return store->findPoiWithID(100000 + 2999, MapViewController::DepartureArea) != nullptr;
    };
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] { return !store->poiFeaturesListForMapType(0).empty() && !departureComplete(); }, 20))
        << "the departure import was never seen under way";

    // Closed and opened again before the loop serves that import's next save.
    first->navigationItemDidClose(*first->closeItem, first->closeItem->closeButton.get());
    auto second = makeScreen();
    auto navigation = MapBaseViewController::createNavigationControllerWithRoot(second);
    second->view();
    settle();
    ASSERT_FALSE(home->presentedViewController());
    EXPECT_FALSE(departureStored()) << "the outdated import saved nothing more";
    present(second);

    ASSERT_TRUE(waitForBothAreas());
    settle();
    auto [places, repeats] = storedPlaces();
    EXPECT_EQ(places.size(), expected);
    EXPECT_EQ(repeats, 0u) << "each place once";
    EXPECT_EQ(reportsOf(*first).count(0), 0) << "an outdated import never reports";
}

TEST_F(MapScreenOpeningTest, ATrackedDeparturesGateIsMarkedAFifthOfASecondAfterTheDepartureReportNotTheArrivalOne)
{
    // The departure area's places come late, so the arrival report is heard first.
    standin::Fault slow;
    slow.delayMs = 1500;
    standin.server().faults().set(MapService::featureLayerPath(MapService::Area::Departure) + "*", slow);
    open([](MapViewController& map) { map.setSelectedGate("C7"); });
    EXPECT_EQ(screen->mapView()->delegate(), &screen->helper());

    ASSERT_TRUE(waitFor([&] { return reports().count(1) > 0; }));
    ASSERT_EQ(reports().count(0), 0);
    settle(0.5);
    EXPECT_EQ(screen->selectedGate(), "C7") << "not in the arrival data: still pending";
    EXPECT_TRUE(pinnedFeatures().empty());

    ASSERT_TRUE(waitFor([&] { return reports().count(0) > 0; }, 30));
    clock->advance(0.19);
    EXPECT_TRUE(pinnedFeatures().empty()) << "not before 0.2 s";
    EXPECT_EQ(screen->selectedGate(), "C7");
    clock->advance(0.02);
    ASSERT_EQ(pinnedFeatures().size(), 1u);
    EXPECT_EQ(pinnedFeatures().front(), featureNamed(0, "C7"));
    EXPECT_FALSE(screen->selectedGate()) << "found: no longer pending";
    EXPECT_FALSE(screen->mapView()->callout().isHidden());
    EXPECT_EQ(screen->mapView()->currentMapType(), MapViewController::DepartureArea);
}

TEST_F(MapScreenRealClockTest, AGateAskedForOnceTheMapDataIsStoredIsMarkedWithoutAFurtherReport)
{
    open();
    ASSERT_TRUE(waitForBothAreas());
    const std::size_t reportsBefore = reports().size();
    screen->setSelectedGate("C7");
    expectGatePinned("C7");
    EXPECT_EQ(reports().size(), reportsBefore) << "no report came after the request";
}

TEST_F(MapScreenRealClockTest, AGateAskedForBeforeTheDepartureDataArrivesIsMarkedOnceItHasCome)
{
    standin::Fault slow;
    slow.delayMs = 2000;
    standin.server().faults().set(MapService::featureLayerPath(MapService::Area::Departure) + "*", slow);
    open([](MapViewController& map) { map.setSelectedGate("C7"); });
    EXPECT_EQ(reports().count(MapViewController::DepartureArea), 0) << "asked before the departure data came";
    expectGatePinned("C7");
    EXPECT_GT(reports().count(MapViewController::DepartureArea), 0);
}

TEST_F(MapScreenOpeningTest, ATrackedArrivalShowsTheArrivalAreaInTheMapTheSelectorAndTheList)
{
    open([](MapViewController& map) { map.changeToMapType(MapViewController::ArrivalArea); });
    EXPECT_EQ(screen->mapView()->currentMapType(), MapViewController::ArrivalArea);
    EXPECT_EQ(screen->mapView()->mapLayers().at(0)->url(), MapKartixView::baseMapURL(1));
    EXPECT_EQ(screen->areaSelectorItem->mapType(), MapViewController::ArrivalArea);
    EXPECT_EQ(screen->areaSelectorItem->areaTextField->text(), bundle->localizedString("navigation_bar.area.arrival"));
    EXPECT_EQ(screen->dropDownList->currentArea(), MapViewController::ArrivalArea);

    ASSERT_TRUE(driver->tap(*screen->areaSelectorItem->dropdownButton));
    settle();
    EXPECT_FALSE(screen->dropDownList->isHidden());
    EXPECT_TRUE(screen->dropDownList->arrivalButton->isSelected());
    EXPECT_FALSE(screen->dropDownList->departureButton->isSelected());

    ASSERT_TRUE(waitForBothAreas());
    EXPECT_EQ(screen->mapView()->graphicsLayer()->graphics().size(), store->poiFeaturesListForMapType(1).size())
        << "the arrival places are the ones to tap";
}

TEST_F(MapScreenOpeningTest, AShopChosenAtOpeningIsMarkedInItsOwnAreaOnceItsDataHasCome)
{
    struct Case {
        const char* name;
        std::int64_t shopID;
        int area;
        const char* place; // nullptr: nothing to mark
    };
    const Case cases[] = {
        {"an arrival shop", 124, MapViewController::ArrivalArea, "Kystkaffe Arrivals"},
        {"a departure shop", 105, MapViewController::DepartureArea, "Kystkaffe"},
        {"no place has it", 999, MapViewController::DepartureArea, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = makeScreen();
        map->setSelectedShopID(c.shopID);
        present(map);
        ASSERT_TRUE(waitForBothAreas());
        settle();
        EXPECT_EQ(screen->mapView()->currentMapType(), c.area);
        EXPECT_EQ(screen->areaSelectorItem->mapType(), c.area);
        if (c.place) {
            EXPECT_FALSE(screen->selectedShopID());
            ASSERT_EQ(pinnedFeatures().size(), 1u);
            EXPECT_EQ(pinnedFeatures().front(), featureNamed(c.area, c.place));
            EXPECT_FALSE(screen->mapView()->callout().isHidden());
        } else {
            EXPECT_EQ(screen->selectedShopID(), c.shopID) << "kept for a later report";
            EXPECT_TRUE(pinnedFeatures().empty());
        }
        close();
    }
}

TEST_F(MapScreenOpeningTest, AfterAGateRequestTheScreenStillHearsReportsTouchesAndInfoTaps)
{
    details->initilize();
    // A gate the map never has: the request stays, and with it the helper in front.
    open([](MapViewController& map) { map.setSelectedGate("Q99"); });
    ASSERT_TRUE(waitForBothAreas()) << "the reports reach the screen through the helper";
    EXPECT_EQ(screen->mapView()->delegate(), &screen->helper());

    // A touch on the map closes the drop-down list.
    ASSERT_TRUE(driver->tap(*screen->areaSelectorItem->dropdownButton));
    settle();
    ASSERT_FALSE(screen->dropDownList->isHidden());
    const ui::Size size = screen->mapView()->bounds().size;
    ASSERT_TRUE(driver->tap(screen->mapView()->convertPointToWindow({size.width - 40, size.height - 40})));
    settle();
    EXPECT_TRUE(screen->dropDownList->isHidden());

    // The info button of a place's callout opens its details.
    auto cafe = featureNamed(0, "Kystkaffe");
    screen->mapView()->markPOIWithGraphList({cafe});
    settle();
    auto callout = std::dynamic_pointer_cast<MapPOICalloutView>(screen->mapView()->callout().customView());
    ASSERT_TRUE(callout && !callout->infoView->isHidden());
    ASSERT_TRUE(driver->tap(*callout->infoButton));
    settle();
    auto* presented = dynamic_cast<MapNavigationController*>(screen->presentedViewController());
    ASSERT_TRUE(presented) << "the details come over the map";
    auto* page = dynamic_cast<MapPOIDetailsViewController*>(presented->topViewController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->poiItem());
    EXPECT_EQ(page->poiItem()->id(), idOf(cafe));
    EXPECT_EQ(screen->selectedGate(), "Q99");
}

} // namespace
