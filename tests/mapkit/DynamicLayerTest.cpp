// The dynamic layer: one export of the visible area at the screen's pixels and resolution once the map rests,
// none while it moves, a move cancelling an export under way, and the picture drawn where it
// belongs until the next one arrives; a failed export keeps the last picture.

#include "MapKitTestSupport.h"

#include "platform/map/DynamicMapServiceLayer.h"
#include "platform/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <charconv>

using namespace map;
using mapkittest::MapServer;

namespace {

constexpr unsigned ExportColor = 0x2060c0;
const std::string ExportPath = std::string(MapServer::DynamicPath) + "/export";

class DynamicLayerTest : public mapkittest::MapTest {
protected:
    // The layer has to be loaded before a test begins, and the requests made for that are cleared
    // so that later counts hold exports alone. The sub-layers are given as 1 then 0, an order the
    // request must keep.
    DynamicLayerTest()
    {
        loadBase();
        poi = add<DynamicMapServiceLayer>("POI", MapServer::DynamicPath);
        EXPECT_TRUE(waitForReport("loaded POI"));
        poi->setVisibleLayers({1, 0});
        server.clearRequests();
    }

    std::vector<mapkittest::Request> exports() { return server.requestsUnder(ExportPath); }
    // True as soon as no export is under way, which also holds after a failed export or before one
    // has begun. Tests therefore advance the clock past the delay first, and check the picture or
    // the request count afterwards.
    bool exportArrived()
    {
        return mapkittest::waitFor([&] { return !poi->isExporting(); });
    }

    std::shared_ptr<DynamicMapServiceLayer> poi;
};

Envelope bboxOf(const std::string& text)
{
    double v[4] = {};
    const char* p = text.data();
    const char* end = p + text.size();
    for (double& value : v) {
        p = std::from_chars(p, end, value).ptr;
        if (p < end)
            ++p;
    }
    return {v[0], v[1], v[2], v[3]};
}

} // namespace

TEST_F(DynamicLayerTest, OneExportOfTheVisibleAreaOnceTheMapRests)
{
    EXPECT_FALSE(poi->isExporting()) << "nothing before the map has rested";
    EXPECT_FALSE(poi->showsVisibleArea());
    clock.advance(DynamicMapServiceLayer::ExportDelay);
    EXPECT_TRUE(poi->isExporting());
    ASSERT_TRUE(exportArrived());
    ASSERT_EQ(exports().size(), 1u);
    auto params = exports().front().params;
    // The view is 320 by 568 points, so at two pixels a point the picture is 640 by 1136 and the
    // resolution 2 x 96 = 192.
    EXPECT_EQ(params["size"], "640,1136");
    EXPECT_EQ(params["dpi"], "192") << "two pixels a point: labels and symbols at their size in points";
    EXPECT_EQ(params["layers"], "show:1,0");
    EXPECT_EQ(params["format"], "png");
    EXPECT_EQ(params["transparent"], "true");
    EXPECT_EQ(params["f"], "image");
    EXPECT_EQ(bboxOf(params["bbox"]), mapView->visibleArea());
    ASSERT_TRUE(exportArrived());
    ASSERT_TRUE(poi->exportedImage());
    EXPECT_EQ(poi->exportedEnvelope(), mapView->visibleArea());
    EXPECT_TRUE(poi->showsVisibleArea());
    EXPECT_EQ(mapkittest::pixelAt(*mapView, {160, 284}), ExportColor);

    // The picture moves with the map until the next one comes.
    ui::TestDriver driver(window);
    // The swipe carries the old picture 60 points to the right. Its left edge now stands at x =
    // 60, so x = 30 shows the base tile, while x = 300 shows what was at 240.
    driver.swipe(*mapView, {100, 300}, {160, 300});
    EXPECT_FALSE(poi->showsVisibleArea()) << "the new area's picture is still to come";
    EXPECT_EQ(mapkittest::pixelAt(*mapView, {30, 284}), MapServer::tileColor(0)) << "uncovered on the left";
    EXPECT_EQ(mapkittest::pixelAt(*mapView, {300, 284}), ExportColor);
}

TEST_F(DynamicLayerTest, MovesPutTheExportOffAndCancelOneUnderWay)
{
    const Point start = mapView->mapCenter();
    // The five steps last two and a half delays in total, but each move restarts the wait, so no
    // single rest is long enough for an export.
    for (int step = 1; step <= 5; ++step) {
        mapView->centerAtPoint({start.x + step, start.y}, false);
        clock.advance(DynamicMapServiceLayer::ExportDelay / 2);
    }
    EXPECT_FALSE(poi->isExporting());
    clock.advance(DynamicMapServiceLayer::ExportDelay);
    ASSERT_TRUE(exportArrived());
    ASSERT_EQ(exports().size(), 1u);
    EXPECT_EQ(bboxOf(exports().front().params["bbox"]), mapView->visibleArea());

    // A slow export is overtaken by a move: its picture never shows.
    server.setReply(ExportPath, {200, MapServer::solidPng(640, 1136, 0xffffff), "image/png", 0.3});
    mapView->centerAtPoint({start.x + 10, start.y}, false);
    clock.advance(DynamicMapServiceLayer::ExportDelay);
    // The request must have reached the server before the next move; otherwise the move would only
    // put the export off, and no cancelling would be tested.
    ASSERT_TRUE(mapkittest::waitFor([&] { return exports().size() == 2; }));
    EXPECT_TRUE(poi->isExporting());
    mapView->centerAtPoint({start.x + 20, start.y}, false);
    EXPECT_FALSE(poi->isExporting()) << "the move cancelled it";
    // The slow picture is white and this one is in ExportColor, so the pixel at the end tells
    // which of the two is drawn.
    server.setReply(ExportPath, {200, MapServer::solidPng(640, 1136, ExportColor), "image/png"});
    clock.advance(DynamicMapServiceLayer::ExportDelay);
    ASSERT_TRUE(exportArrived());
    ASSERT_TRUE(mapkittest::waitForAnswers(server)); // the slow reply has come and gone
    EXPECT_EQ(poi->exportedEnvelope(), mapView->visibleArea());
    EXPECT_EQ(mapkittest::pixelAt(*mapView, {160, 284}), ExportColor);
}

TEST_F(DynamicLayerTest, AFailedExportKeepsTheLastPicture)
{
    clock.advance(DynamicMapServiceLayer::ExportDelay);
    ASSERT_TRUE(exportArrived());
    Envelope shown = poi->exportedEnvelope();
    // One failure each of status, picture size, content and connection: the second is a PNG header
    // claiming 20000 by 20000 pixels, the third a JSON error sent with status 200.
    const mapkittest::Reply failures[] = {
        {500, "busy", "text/plain"},
        {200, MapServer::pngHeaderClaiming(20000, 20000), "image/png"},
        {200, R"({"error":{"code":400,"message":"bad bbox"}})"},
        {200, "", "image/png", 0, true},
    };
    for (const auto& failure : failures) {
        server.setReply(ExportPath, failure);
        // Moving by one unit makes a new area, which calls for a new export on each turn. The
        // envelope must stay that of the first picture, not of the area asked for.
        mapView->centerAtPoint({mapView->mapCenter().x + 1, mapView->mapCenter().y}, false);
        clock.advance(DynamicMapServiceLayer::ExportDelay);
        ASSERT_TRUE(exportArrived());
        EXPECT_EQ(poi->exportedEnvelope(), shown);
        EXPECT_TRUE(poi->exportedImage());
    }
    // One good export and four failed ones: a failure is not tried again by itself.
    EXPECT_EQ(exports().size(), 5u);
}

TEST_F(DynamicLayerTest, WithoutChosenSubLayersTheServiceChooses)
{
    // This layer is in no map and has had no sub-layers set, so the address has no "layers"
    // parameter and the resolution stays at 96. Whole numbers in the box are written without
    // decimals.
    auto plain = std::make_shared<DynamicMapServiceLayer>(server.url(MapServer::DynamicPath));
    std::string address = plain->exportURL({1, 2.5, 3, 4}, 640, 1136);
    EXPECT_EQ(address, server.url(MapServer::DynamicPath)
                           + "/export?bbox=1,2.5,3,4&size=640,1136&dpi=96&format=png&transparent=true&f=image");
}
