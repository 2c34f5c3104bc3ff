// The map view over the test's own map server: its base layer gives it a frame (reported before the
// base layer's own reports), every zoom stays within the tile levels and the largest extent, animated
// zooms run on the clock, fingers and the wheel move the map, and layers are kept by name in order;
// a layer that leaves loads and reports nothing more.

#include "MapKitTestSupport.h"

#include "platform/map/DynamicMapServiceLayer.h"
#include "platform/map/FeatureLayer.h"
#include "platform/map/GraphicsLayer.h"
#include "platform/map/TiledMapServiceLayer.h"
#include "platform/testing/TestDriver.h"

#include <gtest/gtest.h>

using namespace map;
using mapkittest::MapServer;
using mapkittest::ReferenceX;
using mapkittest::ReferenceY;

namespace {

class MapViewTest : public mapkittest::MapTest {};

void expectNear(Point actual, Point expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

TEST_F(MapViewTest, BaseLayerFramesTheMapBeforeItsOwnReports)
{
    add<TiledMapServiceLayer>("Base", MapServer::TiledPath);
    add<DynamicMapServiceLayer>("POI", MapServer::DynamicPath);
    add<FeatureLayer>("Features", MapServer::FeaturePath);
    ASSERT_TRUE(mapkittest::waitFor(
        [&] { return reports.has("loaded Base") && reports.has("loaded POI") && reports.has("loaded Features"); }));

    EXPECT_EQ(std::ranges::count(reports.lines, "map did load"), 1);
    EXPECT_LT(reports.indexOf("map did load"), reports.indexOf("reference Base ok"));
    EXPECT_LT(reports.indexOf("reference Base ok"), reports.indexOf("loaded Base"));
    EXPECT_TRUE(reports.has("reference POI ok"));
    EXPECT_TRUE(reports.has("reference Features ok"));

    EXPECT_TRUE(mapView->isLoaded());
    EXPECT_EQ(mapView->spatialReference(), SpatialReference{0});
    EXPECT_EQ(mapView->maxEnvelope(), (Envelope{1800, 12700, 2400, 13200}));
    EXPECT_DOUBLE_EQ(mapView->minResolution(), 0.0125);
    EXPECT_DOUBLE_EQ(mapView->maxResolution(), 0.4);
    // The initial extent would need 0.94 units a point: the coarsest level is as far as it goes.
    EXPECT_DOUBLE_EQ(mapView->resolution(), 0.4);
    expectNear(mapView->mapCenter(), {2100, 12925});
}

TEST_F(MapViewTest, ZoomsStayWithinTheLevelsAndTheExtent)
{
    loadBase();
    struct Case {
        const char* name;
        std::function<void()> move;
        double resolution;
        Point center;
    };
    const Point reference{ReferenceX, ReferenceY};
    const Case cases[] = {
        {"finer than the finest level", [&] { mapView->zoomToResolution(0.001, reference, false); }, 0.0125, reference},
        {"coarser than the coarsest", [&] { mapView->zoomToResolution(5, reference, false); }, 0.4, reference},
        {"a level between", [&] { mapView->zoomToResolution(0.03, reference, false); }, 0.03, reference},
        {"a centre outside the extent", [&] { mapView->zoomToResolution(0.03, {0, 99999}, false); }, 0.03, {1800, 13200}},
        {"an envelope: the smallest resolution showing all of it",
         [&] { mapView->zoomToEnvelope({2000, 12900, 2064, 12920}, false); }, 0.2, {2032, 12910}},
        {"a tall envelope", [&] { mapView->zoomToEnvelope({2000, 12900, 2010, 12956.8}, false); }, 0.1, {2005, 12928.4}},
        {"an envelope without area: the finest level", [&] { mapView->zoomToEnvelope(Envelope{}.unionWith(reference), false); },
         0.0125, reference},
        {"a null envelope changes nothing", [&] { mapView->zoomToEnvelope({}, false); }, 0.0125, reference},
        {"centre at a point keeps the resolution", [&] { mapView->centerAtPoint({2200, 13000}, false); }, 0.0125,
         {2200, 13000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.move();
        EXPECT_NEAR(mapView->resolution(), c.resolution, 1e-9);
        expectNear(mapView->mapCenter(), c.center);
    }
    // The visible area follows: 320 x 568 points at 0.0125.
    Envelope area = mapView->visibleArea();
    EXPECT_NEAR(area.width(), 4, 1e-9);
    EXPECT_NEAR(area.height(), 7.1, 1e-9);
    expectNear(mapView->toMapPoint(mapView->toScreenPoint({2201, 13002})), {2201, 13002});
    expectNear(mapView->toMapPoint({0, 0}), {2198, 13003.55});
}

TEST_F(MapViewTest, AnimatedZoomsRunOnTheClockAndTheLastOneWins)
{
    loadBase();
    const Point reference{ReferenceX, ReferenceY};
    mapView->zoomToResolution(0.03, reference, true);
    EXPECT_DOUBLE_EQ(mapView->resolution(), 0.4) << "nothing moves before the clock does";
    EXPECT_TRUE(mapView->isAnimating());
    clock.advance(MapView::AnimationDuration / 2);
    EXPECT_LT(mapView->resolution(), 0.4);
    EXPECT_GT(mapView->resolution(), 0.03);

    // The start framing: a second animated zoom takes over from where the first is.
    Envelope frame = Envelope::centeredAt(reference, 100, 100);
    mapView->zoomToEnvelope(frame, true);
    clock.advance(1);
    EXPECT_FALSE(mapView->isAnimating());
    EXPECT_NEAR(mapView->resolution(), 100 / 320.0, 1e-9);
    expectNear(mapView->mapCenter(), reference);

    // A direct move stops an animation where it is.
    mapView->zoomToResolution(0.05, {2000, 12800}, true);
    clock.advance(0.05);
    mapView->centerAtPoint(reference, false);
    double stopped = mapView->resolution();
    clock.advance(1);
    EXPECT_DOUBLE_EQ(mapView->resolution(), stopped);
    expectNear(mapView->mapCenter(), reference);
}

TEST_F(MapViewTest, FingersAndTheWheelMoveTheMap)
{
    loadBase();
    const Point reference{ReferenceX, ReferenceY};
    mapView->zoomToResolution(0.05, reference, false);
    ui::TestDriver driver(window);

    // A drag to the right shows what lies to the left; down shows what lies north.
    driver.swipe(*mapView, {100, 300}, {200, 340});
    expectNear(mapView->mapCenter(), {reference.x - 100 * 0.05, reference.y + 40 * 0.05});

    // Two fingers twice as far apart: twice as close, the point between them held still.
    mapView->zoomToResolution(0.05, reference, false);
    Point between = mapView->toMapPoint({160, 200});
    auto first = window->beginTouch({140, 200});
    auto second = window->beginTouch({180, 200});
    for (int step = 1; step <= 4; ++step) {
        window->moveTouch(first, {140.0 - 5 * step, 200});
        window->moveTouch(second, {180.0 + 5 * step, 200});
    }
    window->endTouch(first, {120, 200});
    window->endTouch(second, {200, 200});
    EXPECT_NEAR(mapView->resolution(), 0.025, 1e-9);
    expectNear(mapView->toMapPoint({160, 200}), between);

    // A wheel notch up zooms in about the mouse.
    Point underMouse = mapView->toMapPoint({50, 60});
    EXPECT_TRUE(window->scrollWheel({50, 60}, 1));
    EXPECT_NEAR(mapView->resolution(), 0.025 / MapView::WheelZoomFactor, 1e-9);
    expectNear(mapView->toMapPoint({50, 60}), underMouse);
    EXPECT_TRUE(window->scrollWheel({50, 60}, -10));
    EXPECT_DOUBLE_EQ(mapView->resolution(), 0.4) << "not past the coarsest level";
}

TEST_F(MapViewTest, LayersAreKeptByNameInOrder)
{
    auto names = [&] {
        std::string text;
        for (auto& layer : mapView->mapLayers())
            text += (text.empty() ? "" : " ") + layer->name();
        return text;
    };
    auto a = std::make_shared<GraphicsLayer>(), b = std::make_shared<GraphicsLayer>();
    auto c = std::make_shared<GraphicsLayer>(), d = std::make_shared<GraphicsLayer>();
    mapView->addMapLayer(a, "A");
    mapView->addMapLayer(b, "B");
    mapView->insertMapLayer(c, "C", 0);
    mapView->insertMapLayer(d, "D", 99);
    EXPECT_EQ(names(), "C A B D");
    mapView->insertMapLayer(c, "C", 2);
    EXPECT_EQ(names(), "A B C D") << "a layer added again moves";
    auto other = std::make_shared<GraphicsLayer>();
    mapView->insertMapLayer(other, "B", 1);
    EXPECT_EQ(names(), "A B C D") << "a name used again frees it first";
    EXPECT_EQ(mapView->mapLayerWithName("B"), other);
    EXPECT_EQ(b->mapView(), nullptr);
    mapView->removeMapLayerWithName("C");
    mapView->removeMapLayerWithName("nothing");
    EXPECT_EQ(names(), "A B D");
    EXPECT_EQ(c->name(), "");
    mapView->removeAllMapLayers();
    EXPECT_EQ(names(), "");
}

TEST_F(MapViewTest, ALayerThatLeavesLoadsAndReportsNothingMore)
{
    loadBase();
    server.setReply(MapServer::FeaturePath, {200, MapServer::featureDescription(), "application/json", 0.3});
    add<FeatureLayer>("Slow", MapServer::FeaturePath);
    ASSERT_TRUE(mapkittest::waitFor([&] { return !server.requestsUnder(MapServer::FeaturePath).empty(); }));
    mapView->removeMapLayerWithName("Slow");

    // A query under way is dropped with its layer too.
    server.setReply(MapServer::FeaturePath, {200, MapServer::featureDescription()});
    server.setReply(std::string(MapServer::FeaturePath) + "/query", {200, MapServer::queryReply(), "application/json", 0.3});
    auto querying = add<FeatureLayer>("Querying", MapServer::FeaturePath);
    ASSERT_TRUE(waitForReport("loaded Querying"));
    querying->selectFeaturesWithQuery({}, SelectionMethod::New);
    EXPECT_TRUE(querying->isSelecting());
    mapView->removeMapLayerWithName("Querying");
    EXPECT_FALSE(querying->isSelecting());

    ASSERT_TRUE(mapkittest::waitForAnswers(server)); // both slow replies have come and gone
    EXPECT_FALSE(reports.has("loaded Slow"));
    EXPECT_FALSE(reports.has("reference Slow ok"));
    EXPECT_FALSE(reports.has("selected Querying 3"));

    // Removing every layer forgets the map's frame; the next base layer gives a new one.
    mapView->removeAllMapLayers();
    EXPECT_FALSE(mapView->isLoaded());
    EXPECT_FALSE(mapView->spatialReference());
    reports.lines.clear();
    loadBase();
    EXPECT_EQ(reports.lines.front(), "map did load");
}

TEST_F(MapViewTest, AFailedBaseLeavesTheNextServiceToFrameTheMap)
{
    server.setReply(MapServer::TiledPath, {500, "{}"});
    add<TiledMapServiceLayer>("Base", MapServer::TiledPath);
    add<DynamicMapServiceLayer>("POI", MapServer::DynamicPath);
    ASSERT_TRUE(mapkittest::waitFor([&] { return reports.has("failed Base") && reports.has("loaded POI"); }));
    EXPECT_TRUE(mapView->isLoaded());
    EXPECT_EQ(mapView->maxEnvelope(), (Envelope{1800, 12700, 2400, 13200}));
    EXPECT_EQ(mapView->maxResolution(), std::numeric_limits<double>::infinity()) << "no tile levels";
    EXPECT_FALSE(mapView->mapLayerWithName("Base")->isLoaded());
}
