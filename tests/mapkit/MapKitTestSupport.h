#pragma once
// Helpers of the map toolkit's tests: a small map server of their own on loopback (a tiled base
// map, a dynamic service, a feature layer and its query, each reply replaceable per path), with a
// log of what it was asked; the manual clock; and waiting for replies.

#include "platform/foundation/RunLoop.h"
#include "platform/map/FeatureLayer.h"
#include "platform/map/TiledMapServiceLayer.h"
#include "tests/support/ManualClock.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace mapkittest {

// The terminal grid the fixtures use: the reference point and the services' extent around it.
inline constexpr double ReferenceX = 2108;
inline constexpr double ReferenceY = 12930;

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    double delaySeconds = 0; // real seconds before answering
    bool drop = false;       // close the connection without an answer
};

struct Request {
    std::string path;
    std::map<std::string, std::string> params; // decoded
};

class MapServer {
public:
    // Serves the default fixtures below at once.
    MapServer();
    ~MapServer();
    MapServer(const MapServer&) = delete;
    MapServer& operator=(const MapServer&) = delete;

    static constexpr const char* TiledPath = "/rest/Basemap/MapServer";
    static constexpr const char* DynamicPath = "/rest/Poi/MapServer";
    static constexpr const char* FeaturePath = "/rest/Poi/MapServer/0";

    std::string url(const std::string& path) const;
    // Replaces the reply of one path (tiles: "<TiledPath>/tile/<level>/<row>/<col>").
    void setReply(const std::string& path, Reply reply);
    // Replaces the reply of every tile of a level.
    void setTileReply(int level, Reply reply);
    std::vector<Request> requests() const;
    std::vector<Request> requestsUnder(const std::string& prefix) const;
    void clearRequests();
    // Whether every request received so far has had its reply (slow ones included).
    bool allAnswered() const;

    // The fixtures' texts.
    static std::string tiledDescription();
    static std::string dynamicDescription();
    static std::string featureDescription();
    static std::string queryReply();
    // A 256 x 256 PNG of one colour (level n of the tiles has colour tileColor(n)).
    static std::string solidPng(int width, int height, unsigned rgb);
    static unsigned tileColor(int level);
    // A PNG's first bytes claiming a picture of that size (no pixels follow).
    static std::string pngHeaderClaiming(unsigned width, unsigned height);

private:
    Reply replyFor(const Request& request) const;

    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::map<int, Reply> m_tileReplies;
    std::vector<Request> m_requests;
    std::size_t m_received = 0;
    std::size_t m_answered = 0;
};

// Runs the main loop until the predicate holds (replies arrive from worker threads).
inline bool waitFor(const std::function<bool()>& predicate, double seconds = 10)
{
    bool ok = foundation::RunLoop::main().runUntil(predicate, seconds);
    foundation::RunLoop::main().runUntilIdle();
    return ok;
}

// Runs the main loop until the server has answered every request, then until the app is idle: a
// reply the app should no longer hear has come and gone by then.
inline bool waitForAnswers(const MapServer& server)
{
    return foundation::RunLoop::main().runUntil([&] { return server.allAnswered(); }, 30) && testsupport::waitUntilIdle();
}

// An instant for the manual clock: 14 December 2025 10:00 UTC.
inline constexpr double ClockStart = 1765706400;

} // namespace mapkittest

#include "platform/map/FeatureLayerQueryDelegate.h"
#include "platform/map/Layer.h"
#include "platform/map/LayerDelegate.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewLayerDelegate.h"
#include "platform/ui/Window.h"

namespace mapkittest {

// Writes down every report of a map view and its layers, in order: "map did load",
// "reference <layer> ok|mismatch", "loaded <layer>", "failed <layer>", "selected <layer> <count>",
// "selection failed <layer>".
class Reports : public map::MapViewLayerDelegate, public map::LayerDelegate, public map::FeatureLayerQueryDelegate {
public:
    void mapViewDidLoad(map::MapView&) override { lines.push_back("map did load"); }
    void layerDidInitializeSpatialReferenceStatus(map::Layer& layer, bool matches) override
    {
        lines.push_back("reference " + layer.name() + (matches ? " ok" : " mismatch"));
    }
    void layerDidLoad(map::Layer& layer) override { lines.push_back("loaded " + layer.name()); }
    void layerDidFailToLoad(map::Layer& layer, const foundation::Error&) override
    {
        lines.push_back("failed " + layer.name());
    }
    void featureLayerDidSelectFeatures(map::FeatureLayer& layer, const std::vector<map::FeatureRef>& features) override;
    void featureLayerDidFailToSelectFeatures(map::FeatureLayer& layer, const foundation::Error& error) override;

    bool has(const std::string& line) const;
    // The position of a line, or -1.
    int indexOf(const std::string& line) const;

    std::vector<std::string> lines;
    std::vector<map::FeatureRef> features;
    std::optional<foundation::Error> error;
};

// A phone-sized window holding a map view that fills it, on the manual clock, with the map
// server running. Reports hears the map and every layer added with add().
class MapTest : public ::testing::Test {
protected:
    MapTest();
    ~MapTest() override;

    // Adds a layer under a name, its delegate (and query delegate) the reports.
    template<typename L>
    std::shared_ptr<L> add(const std::string& name, const std::string& path)
    {
        auto layer = std::make_shared<L>(server.url(path));
        hook(*layer);
        mapView->addMapLayer(layer, name);
        return layer;
    }
    void hook(map::Layer& layer);
    // Adds the tiled fixture as "Base" and waits until the map has loaded.
    std::shared_ptr<map::Layer> loadBase();
    bool waitForReport(const std::string& line, double seconds = 10);

    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(ClockStart)};
    MapServer server;
    Reports reports;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<map::MapView> mapView;
};

} // namespace mapkittest

namespace mapkittest {

// The colour (0xRRGGBB, alpha left out) of a point of a view drawn at scale 1; 0 where nothing
// opaque was drawn.
unsigned pixelAt(ui::View& view, ui::Point point);

} // namespace mapkittest
