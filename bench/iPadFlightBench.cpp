// The tablet flight screen over a stored day of 800 departures: from its appearance to the first
// rendered frame (the reload within a minute of the last load reads the store: filter, table
// reload, scroll to the current time, layout and drawing), and one keystroke of the text filter.
// The feed's one window fails before the timed steps, so the store keeps the whole day (its error
// alert is answered before them). The stand-in and the stored day are the program's; each
// benchmark makes its own window and screen, so the runs may be repeated and interleaved.

#include "BenchFolder.h"
#include "FlightDay.h"
#include "core/DataParserRequestsQueue.h"
#include "flights/iPadFlightViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "standin/Server.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int FlightsPerDay = 800;

void startOnce()
{
    static standin::Server standin;
    static bool started = [] {
        bench::useDataFolder("tablet");
        // The first appearance's window fails, so the store keeps the whole day.
        bench::startWithStoredDay(standin, FlightsPerDay, standin::Fault{.serverError = true});
        return true;
    }();
    (void)started;
}

struct Screen {
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<iPadFlightViewController> screen;

    Screen()
    {
        startOnce();
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 768, 1024});
        screen = std::make_shared<iPadFlightViewController>("iPadFlightView");
        window->addSubview(screen->view());
        window->makeKeyAndVisible();
        // The first appearance asks for a window; the timed ones follow within its minute.
        appear();
        foundation::RunLoop::main().runUntil([this] { return !screen->operation(); });
        // The failed window's error alert is answered, as a traveller would, so that the timed
        // frames show the board and not the alert over it.
        while (auto* alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        disappear();
    }

    void appear()
    {
        screen->beginAppearanceTransition(true, false);
        foundation::RunLoop::main().runUntilIdle();
    }

    void disappear()
    {
        screen->endAppearanceTransition();
        screen->beginAppearanceTransition(false, false);
        screen->endAppearanceTransition();
        foundation::RunLoop::main().runUntilIdle();
    }
};

void BM_TabletBoardAppearanceToFirstFrame(benchmark::State& state)
{
    Screen s;
    for (auto _ : state) {
        s.appear();
        s.window->layoutIfNeeded();
        auto frame = ui::Renderer::render(*s.window);
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        bool fromStore = s.screen->filteredData().size() == FlightsPerDay && !s.screen->operation();
        s.disappear();
        if (!fromStore) {
            state.SkipWithError("the stored day was not shown from the store");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TabletBoardAppearanceToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TabletBoardFilterKeystroke(benchmark::State& state)
{
    Screen s;
    // The constructor's appearance ended in a failed window; this one shows the stored day.
    s.appear();
    if (s.screen->arrayRoutes().size() != FlightsPerDay) {
        state.SkipWithError("the stored day was not shown from the store");
        return;
    }
    const char* texts[] = {"4f", "4", "7n", "7"};
    std::size_t i = 0;
    for (auto _ : state) {
        s.screen->searchBar(s.screen->searchBarView.get(), texts[i++ % 4]);
        s.window->layoutIfNeeded();
    }
    state.counters["day"] = double(s.screen->arrayRoutes().size());
}
BENCHMARK(BM_TabletBoardFilterKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
