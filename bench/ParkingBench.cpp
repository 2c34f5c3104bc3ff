// The phone parking screen: from opening tile 4's screen to its first rendered frame, and one frame
// of panning the reminder's satellite map overlay (move, lay out, render; goal under 16 ms).
// Offline, so no reply or imagery tile arrives in the middle of a timed step.

#include "core/Utils.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/map/GeoMapView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "transport/ParkingViewController.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Times two things about the parking screen with the network forced off: building it up to its
// first rendered frame, and redrawing it while its overlay map moves a little each frame. A
// temporary folder named after the process is set as the data folder and deleted at exit. A
// fixture puts the app into phone settings and opens and closes the controller; the first
// benchmark does both in each iteration, the second once around its loop.
struct DataFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qxa-parking-bench-" + std::to_string(getpid()));
    DataFolder()
    {
        std::filesystem::create_directories(path);
        setenv("QXA_DATA_DIR", path.c_str(), 1);
    }
    ~DataFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

struct Screen {
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ParkingViewController> screen;

    Screen()
    {
        // Static, so both benchmarks share one folder that lasts until exit. It has to come before
        // initSettings(), so that QXA_DATA_DIR is already set when the program starts reading its
        // settings.
        static DataFolder folder;
        foundation::RunLoop::main();
        Utils::initSettings();
        foundation::Reachability::setForcedOffline(true);
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Phone);
        Utils::setScreenInfo(568, false);
        window = std::make_shared<ui::Window>(ui::Screen::main().bounds());
        window->makeKeyAndVisible();
    }
    void open()
    {
        screen = std::make_shared<ParkingViewController>("ParkingView");
        window->setRootViewController(screen);
        window->layoutIfNeeded();
    }
    void close()
    {
        window->setRootViewController(nullptr);
        screen.reset();
        // Runs what the closed screen left queued now, so that it does not land in the next
        // iteration's timed part.
        foundation::RunLoop::main().runUntilIdle();
    }
};

void BM_TileToFirstFrame(benchmark::State& state)
{
    Screen bench;
    for (auto _ : state) {
        bench.open();
        auto frame = ui::Renderer::render(*bench.window);
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        // Checked with the clock stopped and before close(), which resets the controller. A screen
        // without its full zone table would give a time that means nothing.
        if (bench.screen->zoneTable().details().size() != ParkingZoneTable::PositionCount)
            state.SkipWithError("the zone table was not built");
        bench.close();
        state.ResumeTiming();
    }
}

void BM_OverlayPanFrame(benchmark::State& state)
{
    Screen bench;
    bench.open();
    auto& screen = *bench.screen;
    screen.realMapView->setFrame(screen.view()->bounds());
    auto& mapView = *screen.parkingMapView;
    mapView.setMapType(map::MapType::Satellite);
    const map::Coordinate home{60.1939, 11.1004};
    mapView.setRegion(map::CoordinateRegion::withDistance(home, 804.672, 804.672), false);
    foundation::RunLoop::main().runUntilIdle();
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        // Climbs from 0 to 20 steps and back without a jump: step 20 gives 0.004 degrees, step 39
        // gives 0.0002, and step 0 follows with no shift.
        const double shift = (step < 20 ? step : 40 - step) * 0.0002;
        mapView.setCenterCoordinate({home.latitude + shift, home.longitude + shift}, false);
        bench.window->layoutIfNeeded();
        auto frame = ui::Renderer::render(*bench.window);
        benchmark::DoNotOptimize(frame);
    }
    bench.close();
}

BENCHMARK(BM_TileToFirstFrame)->Name("ParkingTileToFirstFrame")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OverlayPanFrame)->Name("ParkingOverlayPanFrame")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
