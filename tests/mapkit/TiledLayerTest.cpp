// The tiled layer: tiles of the level nearest the screen's pixels, coarser cached tiles stretched
// while finer ones load, a cache bounded by bytes, and a tile that fails in any way left blank
// while its neighbours show.

#include "MapKitTestSupport.h"

#include "platform/foundation/Log.h"
#include "platform/map/TiledMapServiceLayer.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <set>

using namespace map;
using mapkittest::MapServer;

namespace {

class TiledLayerTest : public mapkittest::MapTest {
protected:
    std::shared_ptr<TiledMapServiceLayer> base()
    {
        return std::static_pointer_cast<TiledMapServiceLayer>(mapView->mapLayerWithName("Base"));
    }
    bool settled()
    {
        return mapkittest::waitFor([&] { return base()->pendingTileCount() == 0; });
    }
    // The tiles asked for since the last clearRequests(), as "level/row/column".
    std::set<std::string> tilesAskedFor()
    {
        std::set<std::string> keys;
        std::string prefix = std::string(MapServer::TiledPath) + "/tile/";
        for (auto& request : server.requestsUnder(prefix))
            keys.insert(request.path.substr(prefix.size()));
        return keys;
    }
    std::set<std::string> tilesCovering(std::size_t lodIndex)
    {
        std::set<std::string> keys;
        for (auto& key : base()->tileInfo()->tilesCovering(mapView->visibleArea(), lodIndex, base()->fullEnvelope()))
            keys.insert(std::to_string(key.level) + "/" + std::to_string(key.row) + "/" + std::to_string(key.column));
        return keys;
    }
};

std::vector<std::string> logged;

} // namespace

TEST_F(TiledLayerTest, TilesComeFromTheLevelNearestTheScreensPixels)
{
    loadBase();
    base()->setCacheCapacity(TiledMapServiceLayer::DefaultCacheCapacity); // every level visited stays
    ASSERT_TRUE(settled());
    EXPECT_EQ(base()->currentLevel()->level, 0);
    EXPECT_EQ(tilesAskedFor(), tilesCovering(0)) << "the initial frame at the coarsest level";
    EXPECT_EQ(tilesAskedFor().size(), 6u);

    struct Case {
        double resolution;
        bool native;
        int level;
    };
    for (auto c : {Case{0.1, false, 2}, Case{0.1, true, 3}, Case{0.03, false, 4}, Case{0.03, true, 5}}) {
        SCOPED_TRACE(std::to_string(c.resolution) + (c.native ? " native" : ""));
        server.clearRequests();
        base()->setRenderNativeResolution(c.native);
        mapView->zoomToResolution(c.resolution, {mapkittest::ReferenceX, mapkittest::ReferenceY}, false);
        ASSERT_TRUE(settled());
        EXPECT_EQ(base()->currentLevel()->level, c.level);
        std::size_t index = std::size_t(c.level);
        EXPECT_EQ(tilesAskedFor(), tilesCovering(index));
    }
    // A cached tile is not fetched again.
    server.clearRequests();
    mapView->zoomToResolution(0.1, {mapkittest::ReferenceX, mapkittest::ReferenceY}, false);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(tilesAskedFor().empty());
}

TEST_F(TiledLayerTest, CoarserTilesStandInWhileFinerOnesLoad)
{
    loadBase();
    ASSERT_TRUE(settled());
    const ui::Point middle{160, 284};
    EXPECT_EQ(mapkittest::pixelAt(*mapView, middle), MapServer::tileColor(0));

    server.setTileReply(2, {200, MapServer::solidPng(256, 256, MapServer::tileColor(2)), "image/png", 0.3});
    mapView->zoomToResolution(0.1, mapView->mapCenter(), false);
    EXPECT_GT(base()->pendingTileCount(), 0u);
    EXPECT_EQ(mapkittest::pixelAt(*mapView, middle), MapServer::tileColor(0)) << "level 0, stretched";
    EXPECT_EQ(mapkittest::pixelAt(*mapView, {2, 2}), MapServer::tileColor(0));
    ASSERT_TRUE(settled());
    EXPECT_EQ(mapkittest::pixelAt(*mapView, middle), MapServer::tileColor(2));
    EXPECT_EQ(mapkittest::pixelAt(*mapView, {2, 2}), MapServer::tileColor(2));
}

TEST_F(TiledLayerTest, TheCacheKeepsNoMoreBytesThanItMay)
{
    loadBase();
    ASSERT_TRUE(settled());
    const std::size_t tileBytes = 256 * 256 * 4;
    // Unless told otherwise, a view keeps one and a half times the tiles that cover it (320 x 568
    // points: 3 across and 4 down where they straddle), twice as many across and down at 2x pixels.
    EXPECT_EQ(base()->cacheCapacity(), 3 * 4 * tileBytes * 3 / 2);
    base()->setRenderNativeResolution(true);
    EXPECT_EQ(base()->cacheCapacity(), ui::Screen::main().scale() == 2 ? 4 * 6 * tileBytes * 3 / 2 : 3 * 4 * tileBytes * 3 / 2);
    base()->setCacheCapacity(5 * tileBytes);
    EXPECT_LE(base()->cachedBytes(), 5 * tileBytes);
    mapView->zoomToResolution(0.05, {1850, 13150}, false);
    for (int step = 0; step < 6; ++step) {
        mapView->centerAtPoint({1850.0 + 80 * step, 13150.0 - 60 * step}, false);
        ASSERT_TRUE(settled());
        EXPECT_LE(base()->cachedBytes(), 5 * tileBytes);
        EXPECT_LE(base()->cachedTileCount(), 5u);
    }
    EXPECT_GT(base()->cachedTileCount(), 0u);
}

TEST_F(TiledLayerTest, ATileThatFailsIsLeftBlankAndItsNeighboursShow)
{
    // The initial frame covers rows 1-3 and columns 2-3 of level 0.
    const std::string tiles = std::string(MapServer::TiledPath) + "/tile/0/";
    server.setReply(tiles + "1/2", {500, "busy", "text/plain"});
    server.setReply(tiles + "1/3", {200, MapServer::pngHeaderClaiming(20000, 20000), "image/png"});
    server.setReply(tiles + "2/2", {200, "", "image/png", 0, true});
    server.setReply(tiles + "2/3", {200, std::string(TiledMapServiceLayer::MaximumTileSize + 1, 'x'), "image/png"});
    server.setReply(tiles + "3/2", {200, "<html>not a picture</html>", "image/png"});
    logged.clear();
    foundation::setLogCapture([](std::string_view line) { logged.emplace_back(line); });
    loadBase();
    ASSERT_TRUE(settled());
    foundation::setLogCapture(nullptr);

    EXPECT_EQ(base()->cachedTileCount(), 1u) << "only row 3, column 3";
    EXPECT_EQ(std::ranges::count_if(logged, [](auto& line) { return line.find("Base") != std::string::npos; }), 1)
        << "one line for the layer's failed tiles";
    ui::Point good = mapView->toScreenPoint({1800 + 3.5 * 102.4, 13200 - 3.5 * 102.4});
    ui::Point failed = mapView->toScreenPoint({1800 + 2.5 * 102.4, 13010}); // row 1 shows only its foot
    EXPECT_EQ(mapkittest::pixelAt(*mapView, good), MapServer::tileColor(0));
    EXPECT_EQ(mapkittest::pixelAt(*mapView, failed), 0u);

    // Failed tiles are not asked for again at every move.
    server.clearRequests();
    mapView->centerAtPoint({mapView->mapCenter().x + 1, mapView->mapCenter().y}, false);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(tilesAskedFor().empty());
}
