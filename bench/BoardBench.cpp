// The phone board over a stored day of 800 departures: from its appearance to the first rendered
// frame, and one keystroke of the text filter (filter, install, table reload and layout).
// The stand-in's feed answers late, so its reply never lands inside a timed step.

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

struct Board {
    standin::Server standin;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<FlightsViewController> board;

    Board()
    {
        bench::useDataFolder("board");
        bench::startWithStoredDay(standin, FlightsPerDay, standin::Fault{.delayMs = 400});

        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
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

Board& shared()
{
    static Board board;
    return board;
}

void BM_BoardAppearanceToFirstFrame(benchmark::State& state)
{
    Board& b = shared();
    for (auto _ : state) {
        b.board->beginAppearanceTransition(true, false);
        foundation::RunLoop::main().runUntilIdle(); // the filtered day is installed
        b.window->layoutIfNeeded();
        auto frame = ui::Renderer::render(*b.window);
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        b.board->endAppearanceTransition();
        if (b.board->filteredData().size() != FlightsPerDay)
            state.SkipWithError("the stored day was not shown");
        b.disappear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardAppearanceToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BoardFilterKeystroke(benchmark::State& state)
{
    Board& b = shared();
    b.board->beginAppearanceTransition(true, false);
    b.board->endAppearanceTransition();
    foundation::RunLoop::main().runUntilIdle();
    const char* texts[] = {"sk", "s", "dy", "d"};
    std::size_t i = 0;
    for (auto _ : state) {
        b.board->customSearchBar(nullptr, texts[i++ % 4]);
        foundation::RunLoop::main().runUntilIdle();
        b.window->layoutIfNeeded();
    }
    state.counters["day"] = double(b.board->dataArray().size());
    b.disappear();
}
BENCHMARK(BM_BoardFilterKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
