// Frames of the real terminal map view at phone size (320 x 568 points, scale 2) over the
// in-process stand-in's map services, tiles cached and the places export drawn: its base map,
// place symbols, 1,500 places in "Results", ten pins and an open callout, while panning and while
// zooming within a level. The goal: well under 16 ms a frame (the toolkit's own benchmark has the
// plain-Cairo floor of the same drawing).

#include "BenchFolder.h"
#include "RetinaFrame.h"
#include "map/MapBundle.h"
#include "map/MapDataManager.h"
#include "map/MapInitiator.h"
#include "map/MapKartixView.h"
#include "map/MapKartixViewDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/map/Callout.h"
#include "platform/map/DynamicMapServiceLayer.h"
#include "platform/map/GraphicsLayer.h"
#include "platform/map/TiledMapServiceLayer.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "standin/MapService.h"
#include "standin/Server.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

namespace {

constexpr int Places = 1500;
constexpr int Pins = 10;

class Reports : public MapKartixViewDelegate {
public:
    void mapView(MapKartixView&, std::int64_t) override {}
    void mapView(MapKartixView&, std::nullptr_t, int mapType) override { ++loaded[mapType == 1]; }
    void mapViewDidGetTouch(MapKartixView&) override {}
    std::atomic<int> loaded[2] = {0, 0};
};

// The departure area's own places copied, with ids of their own, to `count` places spread over
// the terminal.
nlohmann::json manyPlaces(int count)
{
    const auto& own = standin::MapService::places(standin::MapService::Area::Departure);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(1900, 2320), y(12800, 13060);
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        nlohmann::json place = own[std::size_t(i) % own.size()];
        place["attributes"]["POIID"] = 100000 + i;
        place["geometry"] = {{"x", x(random)}, {"y", y(random)}};
        list.push_back(std::move(place));
    }
    return list;
}

struct Scene {
    standin::Server server;
    std::filesystem::path folder;
    std::unique_ptr<MapBundle> bundle;
    std::unique_ptr<MapDataManager> store;
    Reports reports;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<MapKartixView> view;
    std::shared_ptr<map::TiledMapServiceLayer> base;
    bench::RetinaFrame retina;

    Scene()
    {
        server.start();
        setenv("QXA_STANDIN_URL", server.baseURL().c_str(), 1);
        server.service<standin::MapService>().setFeatures(standin::MapService::Area::Departure, manyPlaces(Places));
        folder = bench::temporaryFolder("mapview");
        bundle = std::make_unique<MapBundle>(MapInitiator::resourceBundlePath().value_or(folder), "en-GB",
                                             ui::UserInterfaceIdiom::Phone);
        store = std::make_unique<MapDataManager>(folder / MapDataManager::StoreFileName, bundle->languagePostfix());

        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
        view = std::make_shared<MapKartixView>(ui::Rect{0, 0, 320, 568}, *store, *bundle);
        window->addSubview(view);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        view->setDelegate(&reports);
        view->setupMapLayers();
        view->moveToCenter();

        auto& loop = foundation::RunLoop::main();
        loop.runUntil([&] { return reports.loaded[0] > 0 && reports.loaded[1] > 0; }, 60);
        loop.advance(1);
        loop.runUntilIdle();
        base = std::dynamic_pointer_cast<map::TiledMapServiceLayer>(view->mapLayerWithName(MapKartixView::BasemapLayerName));

        // Ten pins, and one place's callout open over them.
        auto features = store->poiFeaturesListForMapType(0);
        features.resize(std::min<std::size_t>(features.size(), Pins));
        view->markPOIWithGraphList(features);
        if (!features.empty() && view->setupCalloutWithFeature(features.front()))
            view->callout().showCalloutAt(*features.front()->geometry(), MapKartixView::CalloutOffset, false);
        view->zoomToResolution(view->resolution(), view->callout().mapLocation(), false);

        // Every tile the frames will need, cached before measuring.
        const map::Point center = view->mapCenter();
        for (int step = -40; step <= 40; ++step) {
            view->centerAtPoint({center.x + step * view->resolution(), center.y}, false);
            loop.runUntil([&] { return base->pendingTileCount() == 0; });
        }
        view->centerAtPoint(center, false);
        loop.runUntil([&] { return base->pendingTileCount() == 0; });
        loop.advance(map::DynamicMapServiceLayer::ExportDelay + 0.1);
        auto places = std::dynamic_pointer_cast<map::DynamicMapServiceLayer>(view->mapLayerWithName(MapKartixView::POIDataLayerName));
        loop.runUntil([&] { return places->exportedImage() != nullptr; });
    }
    ~Scene()
    {
        std::filesystem::remove_all(folder);
    }

    void frame() { retina.draw(*window); }
};

Scene& scene()
{
    static Scene* s = new Scene();
    return *s;
}

void BM_MapKartixViewPanFrame(benchmark::State& state)
{
    Scene& s = scene();
    const map::Point center = s.view->mapCenter();
    const double resolution = s.view->resolution();
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 40 points, one point a frame.
        s.view->centerAtPoint({center.x + bench::panOffset(step) * resolution, center.y}, false);
        s.frame();
        ++step;
    }
    s.view->centerAtPoint(center, false);
    state.counters["results"] = double(s.view->graphicsLayer()->graphics().size());
    state.counters["pins"] = double(s.view->pinsLayer()->graphics().size());
    state.counters["tiles"] = double(s.base->cachedTileCount());
    state.counters["fetching"] = double(s.base->pendingTileCount());
}
BENCHMARK(BM_MapKartixViewPanFrame)->Unit(benchmark::kMillisecond);

void BM_MapKartixViewZoomFrame(benchmark::State& state)
{
    Scene& s = scene();
    const map::Point center = s.view->mapCenter();
    const double resolution = s.view->resolution();
    int step = 0;
    for (auto _ : state) {
        // Within the level: the cached tiles drawn scaled.
        double t = (step % 20) / 20.0;
        s.view->zoomToResolution(resolution * (1 + 0.3 * std::sin(t * 6.283)), center, false);
        s.frame();
        ++step;
    }
    s.view->zoomToResolution(resolution, center, false);
    state.counters["fetching"] = double(s.base->pendingTileCount());
}
BENCHMARK(BM_MapKartixViewZoomFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    foundation::RunLoop::main(); // this thread is the main thread
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
