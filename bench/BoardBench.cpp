// The phone board over a stored day of 800 departures: from its appearance to the first rendered
// frame, and one keystroke of the text filter (filter, install, table reload and layout).
// The stand-in's feed answers late, so its reply never lands inside a timed step. The stand-in and
// the stored day are the program's; each benchmark makes its own window and board, so the runs may
// be repeated and interleaved.

#include "BenchFolder.h"
#include "FlightDay.h"
#include "core/DataParserRequestsQueue.h"
#include "flights/FlightsViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "standin/Server.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int FlightsPerDay = 800;

// The stand-in is started once; every call stores the served day again, as a window's late reply
// in an earlier run may have merged into it.
void storeTheDay()
{
    static standin::Server standin;
    static const auto flights = [] {
        bench::useDataFolder("board");
        return bench::startWithStoredDay(standin, FlightsPerDay, standin::Fault{.delayMs = 400});
    }();
    bench::storeDay(flights);
}

struct Board {
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    std::shared_ptr<FlightsViewController> board;

    Board()
    {
        storeTheDay();
        board = std::make_shared<FlightsViewController>();
        window->addSubview(board->view());
        window->makeKeyAndVisible();
    }

    // Leaves the screen and lets the cancelled window run out.
    void disappear()
    {
        board->beginAppearanceTransition(false, false);
        board->endAppearanceTransition();
        DataParserRequestsQueue::sharedDataParserRequestsQueue().operationsQueue().waitUntilAllOperationsAreFinished();
        foundation::RunLoop::main().runUntilIdle();
    }
};

void BM_BoardAppearanceToFirstFrame(benchmark::State& state)
{
    Board b;
    for (auto _ : state) {
        b.board->beginAppearanceTransition(true, false);
        foundation::RunLoop::main().runUntilIdle(); // the filtered day is installed
        b.window->layoutIfNeeded();
        auto frame = ui::Renderer::render(*b.window);
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        b.board->endAppearanceTransition();
        const bool shown = b.board->filteredData().size() == FlightsPerDay;
        b.disappear();
        if (!shown) {
            state.SkipWithError("the stored day was not shown");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardAppearanceToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BoardFilterKeystroke(benchmark::State& state)
{
    Board b;
    b.board->beginAppearanceTransition(true, false);
    b.board->endAppearanceTransition();
    foundation::RunLoop::main().runUntilIdle();
    // Its window is called off, so no reply changes the day while the keys are timed.
    b.disappear();
    const char* texts[] = {"sk", "s", "dy", "d"};
    std::size_t i = 0;
    for (auto _ : state) {
        b.board->customSearchBar(nullptr, texts[i++ % 4]);
        foundation::RunLoop::main().runUntilIdle();
        b.window->layoutIfNeeded();
    }
    state.counters["day"] = double(b.board->dataArray().size());
}
BENCHMARK(BM_BoardFilterKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
