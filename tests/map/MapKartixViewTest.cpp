// The terminal map view over the stand-in's map services: both areas read into the map store and
// reported off the main thread, the start framing, the label sub-layers per language, changing
// the area, pins with their pictures and callout, the gate framing and the callout of a tapped pin.

#include "MapKartixViewTestSupport.h"

#include "map/MapPOICalloutView.h"
#include "platform/map/Callout.h"
#include "platform/map/DynamicMapServiceLayer.h"
#include "platform/map/GraphicsLayer.h"
#include "platform/map/PictureMarkerSymbol.h"
#include "platform/map/TiledMapServiceLayer.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"
#include "standin/MapService.h"

#include <gtest/gtest.h>

using mapviewtest::MapViewTest;
using standin::MapService;

namespace {

// Compares each axis on its own, so the tolerance is half the side of a square around b and not a
// distance. A difference equal to the tolerance still passes.
bool near(map::Point a, map::Point b, double tolerance = 0.01)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

std::vector<std::string> layerNames(const map::MapView& view)
{
    std::vector<std::string> names;
    for (const auto& layer : view.mapLayers())
        names.push_back(layer->name());
    return names;
}

// Compares the encoded bytes, so two separately loaded copies of one picture are equal. A missing
// image on either side counts as different, even when both are missing.
bool samePicture(const std::shared_ptr<const ui::Image>& a, const std::shared_ptr<const ui::Image>& b)
{
    return a && b && a->pngData() == b->pngData();
}

} // namespace

TEST_F(MapViewTest, BothAreasAreStoredAndReportedOffTheMainThreadAndTheTerminalIsFramed)
{
    start();
    // Asked before the run loop has had a turn; the same question is asked again after settling,
    // when the answer must have changed.
    EXPECT_TRUE(view->isNeedToCentered()) << "no spatial reference yet when first asked";
    // The order matters to other tests, which take the base map at index 0 and the places service
    // at index 1.
    EXPECT_EQ(layerNames(*view),
              (std::vector<std::string>{"Basemap Tiled Layer", "POIData", "POIDataLayerDeparture(invisible)",
                                        "POIDataLayerArrival(invisible)", "Results", "Pins"}));
    ASSERT_TRUE(waitForBothAreas());
    EXPECT_FALSE(recorder.reportedOnMainThread());

    // Takes one stored feature per area and follows its POIID back into the store, so the feature
    // list and the place lookup must agree for both areas.
    for (int area : {0, 1}) {
        auto features = store->poiFeaturesListForMapType(area);
        ASSERT_FALSE(features.empty()) << area;
        auto id = MapDataItem::integerFromValue(features.front()->attribute("POIID"));
        ASSERT_TRUE(id);
        EXPECT_TRUE(store->findPoiWithID(*id, area)) << area;
    }
    EXPECT_EQ(view->graphicsLayer()->graphics().size(), store->poiFeaturesListForMapType(0).size())
        << "Results holds the departure places";
    EXPECT_TRUE(store->findPoiWithGate("C7", 0));

    settle();
    EXPECT_FALSE(view->isNeedToCentered());
    // The tolerance is wider than the default 0.01: the framing has to end within half a map unit
    // of the reference point on each axis.
    EXPECT_TRUE(near(view->mapCenter(), MapKartixView::ReferencePoint, 0.5));
    const map::Envelope extent = view->maxEnvelope();
    const map::Envelope visible = view->visibleArea();
    // The window and the largest extent need not have the same proportions, so it is enough that
    // one direction comes to a sixth, within one map unit.
    EXPECT_TRUE(std::abs(visible.width() - extent.width() / 6) < 1 || std::abs(visible.height() - extent.height() / 6) < 1)
        << "a sixth of the largest extent across: " << visible.width() << " x " << visible.height();
}

TEST_F(MapViewTest, ThePlacesServiceShowsTheLabelsOfTheLanguage)
{
    struct Case {
        const char* language;
        const char* layers;
    };
    // The first number is the label sub-layer of the language, 1 for nb-NO and 6 for en-GB;
    // sub-layer 0 is shown with both.
    for (const Case& c : {Case{"nb-NO", "show:1,0"}, Case{"en-GB", "show:6,0"}}) {
        SCOPED_TRACE(c.language);
        // From the second language on, the previous view is taken down before start makes a new
        // one. The view was built on references to the store and the bundle, so it goes first,
        // then the store; start then replaces the bundle.
        if (view) {
            view->cleanLayers();
            view->setDelegate(nullptr);
            view->removeFromSuperview();
            view.reset();
            store.reset();
        }
        // Emptied so that the exports found below were asked for by the view of this language and
        // not by the one before.
        standin.server().requestLog().clear();
        start(c.language);
        const std::string exportPath = MapService::placesPath(MapService::Area::Departure) + "/export";
        // The export may wait on the manual clock as well as on the network, so each check moves
        // the clock a tenth of a second.
        ASSERT_TRUE(waitFor([&] {
            clock.advance(0.1);
            return !standin.server().requestLog().forPath(exportPath).empty();
        }));
        auto exports = standin.server().requestLog().forPath(exportPath);
        // Looks at the latest export, the one that reflects the label choice if several have been
        // requested by now.
        EXPECT_EQ(exports.back().param("layers"), c.layers);
        ASSERT_TRUE(waitForBothAreas());
    }
}

TEST_F(MapViewTest, ChangingTheAreaReplacesItsLayersAndResultsAndDropsThePins)
{
    start();
    ASSERT_TRUE(waitForBothAreas());
    settle();
    auto gate = featureNamed(0, "C7");
    ASSERT_TRUE(gate);
    view->markPOIWithGraphList({gate});
    ASSERT_FALSE(view->callout().isHidden());

    // Setting the area that is already shown must leave pins and callout alone. The departure area
    // is 0, the one the view starts with.
    view->setCurrentMapType(0);
    EXPECT_EQ(view->pinsLayer()->graphics().size(), 1u) << "the same area keeps the pins";
    EXPECT_FALSE(view->callout().isHidden());

    // From here the area really changes. The new layers must stand at the same indexes as the old
    // ones, and the total of six shows that they replaced them instead of being added.
    view->setCurrentMapType(1);
    EXPECT_EQ(view->currentMapType(), 1);
    EXPECT_EQ(view->mapLayerWithName("Basemap Tiled Layer"), view->mapLayers().at(0));
    EXPECT_EQ(view->mapLayers().at(0)->url(), MapKartixView::baseMapURL(1));
    EXPECT_EQ(view->mapLayers().at(1)->name(), "POIData");
    EXPECT_EQ(view->mapLayers().at(1)->url(), MapKartixView::poiServiceURL(1));
    EXPECT_EQ(view->mapLayers().size(), 6u);
    EXPECT_TRUE(view->pinsLayer()->graphics().empty());
    EXPECT_TRUE(view->markedPOIs().empty());
    EXPECT_TRUE(view->callout().isHidden());

    auto arrival = store->poiFeaturesDictionaryForMapType(1);
    const auto& results = view->graphicsLayer()->graphics();
    ASSERT_EQ(results.size(), arrival->size());
    // Equal counts alone could hide leftovers of the departure area, so each result is looked up
    // by its id and must carry the very feature the store holds for the arrivals.
    for (const auto& graphic : results) {
        auto id = MapDataItem::integerFromValue(graphic->attributes()["POIID"]);
        ASSERT_TRUE(id && arrival->contains(*id));
        EXPECT_EQ(arrival->at(*id), graphic->feature());
    }

    // The new places service gets its labels when it loads.
    auto places = std::dynamic_pointer_cast<map::DynamicMapServiceLayer>(view->mapLayers().at(1));
    ASSERT_TRUE(waitFor([&] { return places->isLoaded(); }));
    // The view was started in English, so the arrival service gets the same sub-layers as the
    // departure service does in that language.
    EXPECT_EQ(places->visibleLayers(), (std::vector<int>{6, 0}));

    view->cleanLayers();
    EXPECT_TRUE(view->mapLayers().empty());
}

TEST_F(MapViewTest, OnePinGetsItsCalloutAndTheMapCentredTwoPinsNone)
{
    start();
    ASSERT_TRUE(waitForBothAreas());
    settle();
    auto a = featureNamed(0, "C7");
    auto b = featureNamed(0, "B12");
    ASSERT_TRUE(a && b);

    struct Case {
        const char* name;
        std::vector<map::FeatureRef> list;
        std::size_t pins;
        bool callout;
    };
    // Null entries in the list are skipped and not counted: the third case has three entries but
    // one pin, and so gets the callout of a single pin.
    const std::vector<Case> cases{
        {"one", {a}, 1, true},
        {"two", {a, b}, 2, false},
        {"placeholders around one", {nullptr, b, nullptr}, 1, true},
        {"only placeholders", {nullptr, nullptr}, 0, false},
        {"none", {}, 0, false},
    };
    // Two pins are put up before each case, so a list that leaves fewer also proves that the old
    // ones went away and that an earlier callout does not linger.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->markPOIWithGraphList({a, b}); // earlier pins, to be replaced
        view->markPOIWithGraphList(c.list);
        EXPECT_EQ(view->pinsLayer()->graphics().size(), c.pins);
        EXPECT_EQ(view->markedPOIs().size(), c.pins);
        EXPECT_EQ(view->markedBasePOIs().size(), c.pins);
        EXPECT_EQ(!view->callout().isHidden(), c.callout);
        if (!c.callout)
            continue;
        // Read from the view's own base marker and not from a or b, because the single pin is a in
        // one case and b in another.
        const map::Point place = *view->markedBasePOIs().front()->geometry();
        EXPECT_TRUE(near(view->callout().mapLocation(), place));
        EXPECT_EQ(view->callout().screenOffset().x, 0);
        // The pin picture is 48 points high and stands on its place, so a callout moved 48 points
        // up the screen points at the top of the pin.
        EXPECT_EQ(view->callout().screenOffset().y, -48);
        // The centring is animated on the manual clock, so the map's centre is compared after the
        // movement has ended.
        settle();
        EXPECT_TRUE(near(view->mapCenter(), place, 0.05)) << "centred on the pin";
    }
}

TEST_F(MapViewTest, GatesGetTheGatePinEverythingElseTheGeneralOne)
{
    start();
    ASSERT_TRUE(waitForBothAreas());
    auto gatePicture = bundle->loadImageWithName("map_pin_gate");
    auto generalPicture = bundle->loadImageWithName("map_pin_general");
    ASSERT_FALSE(samePicture(gatePicture, generalPicture));

    // This feature has a proper number as its id but no place in the store; the next one has text
    // where the number should be. Both must still get a pin, the general one.
    auto unknown = std::make_shared<const map::Feature>(
        foundation::Value(foundation::Dictionary{{"POIID", 987654}}), map::Point{2108, 12930});
    auto noId = std::make_shared<const map::Feature>(
        foundation::Value(foundation::Dictionary{{"POIID", "gate"}}), map::Point{2108, 12930});
    struct Case {
        const char* name;
        map::FeatureRef feature;
        bool gate;
    };
    // Places of subcategory 22 and 34 count as gates for the pin; 33 stands for the other places.
    const std::vector<Case> cases{
        {"gate", featureWithSubcategory(0, 22), true},
        {"bus gate", featureWithSubcategory(0, 34), true},
        {"other place", featureNamed(0, "C7") ? featureWithSubcategory(0, 33) : nullptr, false},
        {"unknown place", unknown, false},
        {"no place id", noId, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lookup by subcategory gives null when no stored place has it, which would otherwise
        // reach the view as a placeholder without a pin.
        ASSERT_TRUE(c.feature);
        view->markPOIWithGraphList({c.feature});
        ASSERT_EQ(view->markedPOIs().size(), 1u);
        auto symbol = std::dynamic_pointer_cast<map::PictureMarkerSymbol>(view->markedPOIs().front()->symbol());
        ASSERT_TRUE(symbol);
        EXPECT_TRUE(samePicture(symbol->image(), c.gate ? gatePicture : generalPicture));
        EXPECT_EQ(symbol->size().width, 30);
        EXPECT_EQ(symbol->size().height, 48);
        EXPECT_EQ(symbol->offset().x, 0);
        // The picture is centred on the place and then moved up by half its height: 48 / 2 = 24,
        // which puts its lower edge on the place. Upwards is positive here, while the callout's
        // screen offset is negative upwards.
        EXPECT_EQ(symbol->offset().y, 24);
        EXPECT_EQ(view->markedPOIs().front()->feature(), c.feature) << "the feature's geometry and attributes";
        EXPECT_EQ(view->markedPOIs().front()->drawIndex(), 0);
    }
    // A place that is not in the store gets its pin but no callout.
    EXPECT_TRUE(view->callout().isHidden());
}

TEST_F(MapViewTest, AGateIsFramedWithTheTerminalATenthOfASecondLater)
{
    start();
    ASSERT_TRUE(waitForBothAreas());
    settle();
    auto gate = featureNamed(0, "C24");
    ASSERT_TRUE(gate);
    const map::Point place = *gate->geometry();
    // The expected frame is the box spanned by the terminal's reference point and the gate, made
    // 1.4 times as large. Its centre is therefore the midpoint between the two, not the gate.
    const map::Envelope frame =
        map::Envelope::centeredAt(MapKartixView::ReferencePoint, 0, 0).unionWith(place).expandBy(1.4);

    view->markGateWithGraphList({gate});
    EXPECT_EQ(view->pinsLayer()->graphics().size(), 1u);
    // Stops a hundredth of a second before the delay of 0.1 is over, so the pin is there but the
    // lower left corner of the frame must still be out of sight.
    clock.advance(0.09);
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(view->visibleArea().contains({frame.xmin, frame.ymin}));
    settle();
    const map::Envelope visible = view->visibleArea();
    EXPECT_TRUE(near(visible.center(), frame.center(), 0.5));
    EXPECT_TRUE(visible.contains({frame.xmin, frame.ymin}) && visible.contains({frame.xmax, frame.ymax}));
    // The frame and the window differ in proportions: one direction fits within half a unit and
    // the other shows more than the frame.
    EXPECT_TRUE(std::abs(visible.width() - frame.width()) < 0.5 || std::abs(visible.height() - frame.height()) < 0.5)
        << "just holds the frame";

    // A list led by a placeholder frames nothing.
    view->zoomToResolution(0.03, MapKartixView::ReferencePoint, false);
    view->markGateWithGraphList({nullptr, gate});
    settle();
    EXPECT_TRUE(near(view->mapCenter(), place, 0.05)) << "only the one pin's centring";
}

TEST_F(MapViewTest, ATappedPinShowsItsCalloutAndClearsTheTopEdge)
{
    start();
    ASSERT_TRUE(waitForBothAreas());
    settle();
    auto a = featureNamed(0, "B5");
    auto b = featureNamed(0, "C7");
    ASSERT_TRUE(a && b);
    // Sends real taps through the window, so the view's own hit testing decides whether a pin or a
    // place marker was meant.
    ui::TestDriver driver(window);

    struct Case {
        const char* name;
        double resolution;
        bool pinned;
        bool nudged;
    };
    // At 0.03 units a point the whole screen is 17 units high: every place is near the top edge.
    for (const Case& c : {Case{"pin near the top", 0.03, true, true}, Case{"pin with room above", 0.5, true, false},
                          Case{"unpinned place", 0.03, false, false}}) {
        SCOPED_TRACE(c.name);
        // Two pins are marked on purpose: a single one would open its callout by itself, before
        // the tap. The empty list removes the pins of the case before.
        view->markPOIWithGraphList(c.pinned ? std::vector<map::FeatureRef>{a, b} : std::vector<map::FeatureRef>{});
        const map::Point place = *a->geometry();
        view->zoomToResolution(c.resolution, place, false);
        ASSERT_TRUE(near(view->mapCenter(), place));
        // The recorder keeps counting through all cases, so the tap is judged by the increase.
        const int touches = recorder.touches;
        // A pin stands above its place; the nearly clear place marker sits on it.
        ui::Point screen = view->toScreenPoint(place);
        // The pin is 48 points high, so 24 points above the place is its middle.
        if (c.pinned)
            screen.y -= 24;
        driver.tap(screen);
        clock.advance(0.001);
        foundation::RunLoop::main().runUntilIdle();
        EXPECT_GT(recorder.touches, touches);
        ASSERT_FALSE(view->callout().isHidden());
        // A callout on a pin sits at the pin's place. Without a pin it may be up to 20 screen
        // points off on each axis, which is 0.6 map units at a scale of 0.03.
        EXPECT_TRUE(near(view->callout().mapLocation(), place, c.pinned ? 0.001 : 20 * c.resolution));
        EXPECT_EQ(view->callout().screenOffset().y, c.pinned ? -48 : 0);
        settle();
        // The nudge is 20 map units whatever the scale, and it raises the centre's y, so the place
        // moves down the screen.
        EXPECT_NEAR(view->mapCenter().y, place.y + (c.nudged ? 20 : 0), 0.01);
    }
}

TEST_F(MapViewTest, TheCalloutShowsThePlaceAndItsInfoButtonReportsThePlace)
{
    start("en-GB", 320, 568);
    ASSERT_TRUE(waitForBothAreas());
    auto gate = featureNamed(0, "C7");
    ASSERT_TRUE(gate);
    view->markPOIWithGraphList({gate});
    auto content = std::dynamic_pointer_cast<MapPOICalloutView>(view->callout().customView());
    ASSERT_TRUE(content);
    // The same POIID links the feature, the stored place and the callout, so the expected texts
    // come from the store and not from fixed strings.
    auto id = MapDataItem::integerFromValue(gate->attribute("POIID"));
    auto place = store->findPoiWithID(*id, 0);
    // Both expected texts go through the callout's own case functions, so the test compares which
    // text is shown and does not fix the casing rules. A place without a title is expected to show
    // an empty one.
    EXPECT_EQ(content->titleLabel->text(), MapPOICalloutView::capitalizedString(place->title().value_or("")));
    EXPECT_EQ(content->categoryLabel->text(), MapPOICalloutView::uppercaseString(place->categoryFullString()));
    EXPECT_EQ(content->infoId(), *id);
    // The info id decides whether there is information to show, but the id the callout carries,
    // and reports when the button is pressed, is the place's own.
    EXPECT_EQ(content->isInfoExist(), place->infoId().has_value());
    EXPECT_GE(content->frame().size.width, 160);

    // Fires the button's action directly, without a touch on the window; the recorder must then
    // hold exactly one id.
    content->infoButton->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(recorder.details, std::vector<std::int64_t>{*id});
}
