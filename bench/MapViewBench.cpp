// One frame of the terminal map at phone size (320 x 568 points, scale 2) with its tiles cached:
// the tiled base map, an exported overlay, 1,500 nearly clear place markers, ten pins and an open
// callout, while panning and while zooming within a level; against drawing the same pictures,
// circles, pins and box straight with Cairo. The goal: well under 16 ms a frame.

#include "RetinaFrame.h"
#include "platform/foundation/RunLoop.h"
#include "platform/map/Callout.h"
#include "platform/map/DynamicMapServiceLayer.h"
#include "platform/map/GraphicsLayer.h"
#include "platform/map/MapView.h"
#include "platform/map/PictureMarkerSymbol.h"
#include "platform/map/SimpleMarkerSymbol.h"
#include "platform/map/TiledMapServiceLayer.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cmath>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace map;

namespace {

// Builds one live map scene fed by a small HTTP server on its own thread, times frames of it while
// it pans and zooms, and times a hand-written Cairo drawing of like content as the floor to
// compare with. The scene's constructor runs the main run loop until layers, tiles and overlay
// have arrived, so the timed loops only move the map and draw. Both map benchmarks share that
// scene, and each puts the view back to the reference place and scale when it ends.
constexpr int Markers = 1500;
constexpr int Pins = 10;
constexpr double Resolution = 0.1; // map units a point: level 3 at two pixels a point
const Point Reference{2108, 12930};

std::string png(int width, int height, unsigned rgb)
{
    auto image = ui::Image::drawn({double(width), double(height)}, 1, [&](ui::GraphicsContext& context) {
        context.setFillColor(ui::Color::hex(rgb));
        context.fillRect({0, 0, double(width), double(height)});
        context.setStrokeColor(ui::Color::white(1, 0.6));
        context.setLineWidth(3);
        for (int i = 0; i < 8; ++i)
            context.strokeLine({0, 32.0 * i}, {double(width), 32.0 * i + 20});
    });
    auto bytes = image->pngData();
    return std::string(bytes.begin(), bytes.end());
}

// The map services of the terminal, on loopback, for the frames' tiles and overlay.
class Services {
public:
    // Routes are registered before the listening thread starts. The system picks the port, known
    // once bound, and the wait for is_running() keeps the scene from sending requests before the
    // server is up.
    Services()
    {
        m_server.Get(R"(/tiled)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"spatialReference":{"wkid":0},
              "fullExtent":{"xmin":1800,"ymin":12700,"xmax":2400,"ymax":13200},
              "tileInfo":{"rows":256,"cols":256,"origin":{"x":1800,"y":13200},
                "lods":[{"level":0,"resolution":0.4},{"level":1,"resolution":0.2},{"level":2,"resolution":0.1},
                        {"level":3,"resolution":0.05},{"level":4,"resolution":0.025},{"level":5,"resolution":0.0125}]}})",
                            "application/json");
        });
        // The groups are level, row and column; the level is not read. Neighbours differ in colour
        // because row + column changes parity: row 21, column 24 gives 45, odd, hence 0xd8d4cc.
        m_server.Get(R"(/tiled/tile/(\d+)/(\d+)/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int row = std::stoi(req.matches[2]), column = std::stoi(req.matches[3]);
            res.set_content(png(256, 256, (row + column) % 2 ? 0xd8d4cc : 0xc8c4bc), "image/png");
        });
        m_server.Get(R"(/dynamic)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"spatialReference":{"wkid":0},
              "fullExtent":{"xmin":1800,"ymin":12700,"xmax":2400,"ymax":13200}})",
                            "application/json");
        });
        m_server.Get(R"(/dynamic/export)", [](const httplib::Request&, httplib::Response& res) {
            auto image = ui::Image::drawn({640, 1136}, 1, [](ui::GraphicsContext& context) {
                context.setFillColor(ui::Color::rgb255(40, 90, 160, 0.8));
                for (int i = 0; i < 60; ++i)
                    context.fillEllipse({double(i * 37 % 600), double(i * 53 % 1100), 24, 24});
            });
            auto bytes = image->pngData();
            res.set_content(std::string(bytes.begin(), bytes.end()), "image/png");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Services()
    {
        m_server.stop();
        m_thread.join();
    }
    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

std::shared_ptr<ui::Image> pinPicture()
{
    // At scale 2 this is 60 x 96 pixels. The stem is centred under the head (13 + 4 / 2 = 15), so
    // the tip is at (15, 48).
    return ui::Image::drawn({30, 48}, 2, [](ui::GraphicsContext& context) {
        context.setFillColor(ui::Color::rgb255(200, 30, 40));
        context.fillEllipse({0, 0, 30, 30});
        context.fillRect({13, 28, 4, 20});
    });
}

std::vector<Point> places(int count, double spread)
{
    // A new generator with a fixed seed on each call gives the map scene and the Cairo floor the
    // same places for the same arguments.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> offset(-spread, spread);
    std::vector<Point> points;
    for (int i = 0; i < count; ++i)
        points.push_back({Reference.x + offset(random), Reference.y + offset(random)});
    return points;
}

struct Scene {
    Services services;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    std::shared_ptr<MapView> mapView = std::make_shared<MapView>(ui::Rect{0, 0, 320, 568});
    std::shared_ptr<TiledMapServiceLayer> base;
    bench::RetinaFrame retina;

    Scene()
    {
        window->addSubview(mapView);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        mapView->setBackgroundColor(ui::Color::grayColor());
        base = std::make_shared<TiledMapServiceLayer>(services.url("/tiled"));
        base->setRenderNativeResolution(true);
        mapView->addMapLayer(base, "Basemap Tiled Layer");
        auto overlay = std::make_shared<DynamicMapServiceLayer>(services.url("/dynamic"));
        mapView->addMapLayer(overlay, "POIData");
        auto results = std::make_shared<GraphicsLayer>();
        results->setRenderer(std::make_shared<SimpleRenderer>(std::make_shared<SimpleMarkerSymbol>(ui::Color::white(1, 0.01))));
        // 60 map units are 600 points each way, while the screen reaches 160 by 284 points from
        // its centre, so only about one marker in eight is in view.
        for (Point p : places(Markers, 60))
            results->addGraphic(Graphic::graphicWithFeature(std::make_shared<const Feature>(foundation::Value(), p)));
        mapView->addMapLayer(results, "Results");
        auto pins = std::make_shared<GraphicsLayer>();
        auto pin = std::make_shared<PictureMarkerSymbol>(pinPicture());
        pin->setOffset({0, 24});
        for (Point p : places(Pins, 8))
            pins->addGraphic(Graphic::graphicWithFeature(std::make_shared<const Feature>(foundation::Value(), p), pin));
        mapView->addMapLayer(pins, "Pins");

        auto& loop = foundation::RunLoop::main();
        loop.runUntil([&] { return mapView->isLoaded() && overlay->isLoaded(); });
        mapView->zoomToResolution(Resolution, Reference, false);
        // Every tile the frames will need, cached before measuring.
        for (int step = -40; step <= 40; ++step) {
            // Steps of one point out to 40 on each side, twice the 20 points BM_PanFrame reaches.
            // Waiting at each step lets the tiles for that position arrive before the view moves
            // on.
            mapView->centerAtPoint({Reference.x + step * Resolution, Reference.y}, false);
            loop.runUntil([&] { return base->pendingTileCount() == 0; });
        }
        mapView->centerAtPoint(Reference, false);
        loop.runUntil([&] { return base->pendingTileCount() == 0; });
        // The sweep waited for tiles only. Moving the loop past ExportDelay lets the overlay's
        // delayed request go out, and the next line waits for its picture, so the timed frames
        // include it.
        loop.advance(DynamicMapServiceLayer::ExportDelay + 0.1);
        loop.runUntil([&] { return overlay->exportedImage() != nullptr; });

        auto content = std::make_shared<ui::View>(ui::Rect{0, 0, 180, 52});
        auto title = content->addSubview(std::make_shared<ui::Label>(ui::Rect{10, 8, 160, 20}));
        title->setFont(ui::Font::fontWithName("Ardane-Medium", 16.5));
        title->setTextColor(ui::Color::whiteColor());
        title->setText("Gate A12");
        auto subtitle = content->addSubview(std::make_shared<ui::Label>(ui::Rect{10, 30, 160, 14}));
        subtitle->setFont(ui::Font::fontWithName("Ardane-Medium", 10));
        subtitle->setTextColor(ui::Color::whiteColor());
        subtitle->setText("GATE / PIR A");
        Callout& callout = mapView->callout();
        callout.setCustomView(content);
        callout.setBackgroundColor(ui::Color::white(29 / 255.0, 1));
        callout.showCalloutAt(Reference, {0, -48}, false);
    }
    void frame() { retina.draw(*window); }
};

Scene& scene()
{
    // Created on the first call and never deleted. The benchmark library may call a benchmark
    // several times while it settles the iteration count, and the loading is paid for only once,
    // outside the timed loops.
    static Scene* s = new Scene();
    return *s;
}

void BM_PanFrame(benchmark::State& state)
{
    Scene& s = scene();
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 40 points, one point a frame.
        s.mapView->centerAtPoint({Reference.x + bench::panOffset(step) * Resolution, Reference.y}, false);
        s.frame();
        ++step;
    }
    // Recentred for whatever runs next on the shared scene. A "fetching" count above zero would
    // mean the view was still waiting for tiles.
    s.mapView->centerAtPoint(Reference, false);
    state.counters["tiles"] = double(s.base->cachedTileCount());
    state.counters["fetching"] = double(s.base->pendingTileCount());
}
BENCHMARK(BM_PanFrame)->Unit(benchmark::kMillisecond);

void BM_ZoomFrame(benchmark::State& state)
{
    Scene& s = scene();
    int step = 0;
    for (auto _ : state) {
        // Within the level: the cached tiles drawn scaled.
        double t = (step % 20) / 20.0;
        // The factor swings between 0.7 and 1.3 over 20 frames: at step 5, t is 0.25, the sine
        // about 1 and the scale 0.13 units a point. Even then the screen reaches only 160 * 0.13 /
        // 12.8 = 1.6 tiles to each side and 2.9 up and down, which is columns 22 to 25 and rows 18
        // to 23, the same level 3 tiles as at rest.
        s.mapView->zoomToResolution(Resolution * (1 + 0.3 * std::sin(t * 6.283)), Reference, false);
        s.frame();
        ++step;
    }
    s.mapView->zoomToResolution(Resolution, Reference, false);
    state.counters["fetching"] = double(s.base->pendingTileCount());
}
BENCHMARK(BM_ZoomFrame)->Unit(benchmark::kMillisecond);

// The same pictures, circles, pins and box drawn straight with Cairo.
void BM_PlainCairoFloor(benchmark::State& state)
{
    std::vector<cairo_surface_t*> tiles;
    for (int i = 0; i < 2; ++i) {
        std::string bytes = png(256, 256, i ? 0xd8d4cc : 0xc8c4bc);
        auto image = ui::Image::imageWithData({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        // The image goes away at the end of this pass, so the list takes its own reference to the
        // surface, given back after the timed loop.
        tiles.push_back(cairo_surface_reference(image->surface()));
    }
    auto overlay = ui::Image::drawn({640, 1136}, 1, [](ui::GraphicsContext& context) {
        context.setFillColor(ui::Color::rgb255(40, 90, 160, 0.8));
        for (int i = 0; i < 60; ++i)
            context.fillEllipse({double(i * 37 % 600), double(i * 53 % 1100), 24, 24});
    });
    auto pin = pinPicture();
    auto markers = places(Markers, 60);
    auto pins = places(Pins, 8);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    int step = 0;
    for (auto _ : state) {
        // Runs from 0 to 19.5 points in half-point steps, one pixel each, so tiles stay on whole
        // pixels; then it jumps back to 0.
        double shift = (step % 40) * 0.5;
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 2, 2);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_paint(cr);
        // Tiles of 256 pixels at two pixels a point: 128 points each, 4 x 6 of them on screen.
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 4; ++column) {
                // A Cairo clip can only shrink, and the tiles do not overlap: without the restore
                // after each one, the next would have nothing left to paint on.
                cairo_save(cr);
                cairo_rectangle(cr, column * 128 - shift, row * 128 - 50, 128, 128);
                cairo_clip(cr);
                cairo_translate(cr, column * 128 - shift, row * 128 - 50);
                cairo_scale(cr, 0.5, 0.5);
                cairo_set_source_surface(cr, tiles[std::size_t(row + column) % 2], 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
        cairo_save(cr);
        cairo_scale(cr, 0.5, 0.5);
        // Under the half scale one unit is one pixel, so the shift is doubled: 10 points become
        // 20.
        cairo_set_source_surface(cr, overlay->surface(), -shift * 2, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.01);
        for (Point p : markers) {
            // The screen's centre (160, 284) stands for the reference place, and y is turned over
            // because map units grow upward: a place 2 units right and 1 up lands at (180, 274)
            // before the shift.
            double x = 160 + (p.x - Reference.x) / Resolution - shift, y = 284 - (p.y - Reference.y) / Resolution;
            // A circle of radius 5 centred more than 5 points outside the screen cannot touch it.
            // The pins below need no such test: 8 map units are at most 80 points from the centre.
            if (x < -5 || x > 325 || y < -5 || y > 573)
                continue;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 5, 0, 6.2832);
            cairo_fill(cr);
        }
        for (Point p : pins) {
            double x = 160 + (p.x - Reference.x) / Resolution - shift, y = 284 - (p.y - Reference.y) / Resolution;
            cairo_save(cr);
            cairo_translate(cr, x - 15, y - 48);
            cairo_scale(cr, 0.5, 0.5);
            cairo_set_source_surface(cr, pin->surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_set_source_rgb(cr, 29 / 255.0, 29 / 255.0, 29 / 255.0);
        // Sized like the callout's content and centred on 160 (70 + 180 / 2), with its lower edge
        // 56 points above the reference place.
        cairo_rectangle(cr, 70 - shift, 176, 180, 52);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        ++step;
    }
    for (auto* tile : tiles)
        cairo_surface_destroy(tile);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_PlainCairoFloor)->Unit(benchmark::kMillisecond);

} // namespace

// Written out instead of using BENCHMARK_MAIN() so that the run loop can be claimed first and the
// process ended by _Exit, which runs no static destructors while the server thread is still
// listening.
int main(int argc, char** argv)
{
    foundation::RunLoop::main(); // this thread is the main thread
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::_Exit(0); // the scene and its server stay up to the end
}
