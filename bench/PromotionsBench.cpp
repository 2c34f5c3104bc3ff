// The promotion grids over 200 stored promotions, on a phone and on a tablet: from opening the
// screen to its first rendered frame, and one frame of scrolling (move, lay out, render). Offline,
// so the screen shows what this run stored and no picture comes in the middle of a timed step.

#include "BenchFolder.h"
#include "core/Utils.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shopping/PromosViewController.h"
#include "shopping/ShopRequest.h"
#include "shopping/iPadPromotionsViewController.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

namespace {

// Fills the store once with made-up promotions, then times the phone and tablet grids on that same
// data. A fixture templated on the controller sets the device kind and window, opens the screen
// and closes it again. The opening benchmark builds a new screen in each iteration and tears it
// down with the clock stopped; the scrolling one keeps a single screen open and moves its content.
// Both benchmarks are instantiated for each controller with its matching device kind.
constexpr int Promotions = 200;

void prepare()
{
    // A static initialised by a lambda runs once per process, however many grids are made. The
    // data folder is chosen before settings or promotions are written, so they go there.
    static bool ready = [] {
        bench::useDataFolder("promotions");
        Utils::initSettings();
        std::string body = "<nicepricelist><niceprice><products>";
        for (int i = 0; i < Promotions; ++i) {
            // The rows differ on purpose: each third title is long (0, 3, 6), odd ones carry a
            // second price of 999, and the shops repeat after seven. The escaped tags reach the
            // parser as text, not as elements.
            body += "<product><title>Offer " + std::to_string(i) + (i % 3 ? "" : " with a title long enough for two lines") +
                    "</title><imageurl>/pictures/" + std::to_string(i) + ".png</imageurl><niceprice>" +
                    std::to_string(100 + i) + "</niceprice>" + (i % 2 ? "<price>999</price>" : "") +
                    "<description>&lt;p&gt;Only this week&lt;/p&gt;</description><storename>Shop " +
                    std::to_string(i % 7) + "</storename></product>";
        }
        body += "</products></niceprice></nicepricelist>";
        bool stored = ShopRequest::storeReply(body, false, ShopRequest::entriesXPath(false));
        Utils::setSettingsInt("PromotionLoaded", 1);
        Utils::setSettingsInt("ShopLoaded", 1);
        foundation::Reachability::setForcedOffline(true);
        return stored;
    }();
    (void)ready;
}

template<typename Screen>
struct Grid {
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Screen> screen;

    explicit Grid(ui::UserInterfaceIdiom idiom)
    {
        prepare();
        const bool tablet = idiom == ui::UserInterfaceIdiom::Pad;
        ui::Screen::main().setIdiom(idiom);
        Utils::setScreenInfo(tablet ? 1024 : 568, tablet);
        window = std::make_shared<ui::Window>(ui::Screen::main().bounds());
        window->makeKeyAndVisible();
    }
    void open()
    {
        // Only the phone controller is built with a name. The branch is chosen at compile time, so
        // neither class needs the other's constructor.
        if constexpr (std::is_same_v<Screen, PromosViewController>)
            screen = std::make_shared<Screen>("PromosView");
        else
            screen = std::make_shared<Screen>();
        window->setRootViewController(screen);
        // Runs the work the new screen has queued before layout. In the opening benchmark this is
        // inside the timed part, as that work belongs to the wait for the first frame.
        foundation::RunLoop::main().runUntilIdle();
        window->layoutIfNeeded();
    }
    void close()
    {
        window->setRootViewController(nullptr);
        screen.reset();
        foundation::RunLoop::main().runUntilIdle();
    }
};

template<typename Screen, ui::UserInterfaceIdiom Idiom>
void BM_OpenToFirstFrame(benchmark::State& state)
{
    Grid<Screen> grid(Idiom);
    for (auto _ : state) {
        grid.open();
        auto frame = ui::Renderer::render(*grid.window);
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        // Any other count means the grid is not showing what prepare() stored, so the benchmark
        // reports an error instead of timing a different screen.
        if (grid.screen->collectionView->numberOfItemsInSection(0) != Promotions)
            state.SkipWithError("the stored promotions were not shown");
        grid.close();
        state.ResumeTiming();
    }
}

template<typename Screen, ui::UserInterfaceIdiom Idiom>
void BM_ScrollFrame(benchmark::State& state)
{
    Grid<Screen> grid(Idiom);
    grid.open();
    auto& view = *grid.screen->collectionView;
    const double end = view.contentSize().height - view.bounds().height();
    double y = 0;
    for (auto _ : state) {
        // Moves 37 points a frame and starts again at the top rather than pass the end: with an
        // end of 100 the offsets are 37, 74, 0. Content shorter than the view makes the end
        // negative and keeps y at 0.
        y = y + 37 > end ? 0 : y + 37;
        view.setContentOffset({0, y});
        grid.window->layoutIfNeeded();
        auto frame = ui::Renderer::render(*grid.window);
        benchmark::DoNotOptimize(frame);
    }
    state.counters["cells"] = double(view.visibleCells().size());
    grid.close();
}

using ui::UserInterfaceIdiom;
BENCHMARK(BM_OpenToFirstFrame<PromosViewController, UserInterfaceIdiom::Phone>)
    ->Name("PhonePromotionsToFirstFrame")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ScrollFrame<PromosViewController, UserInterfaceIdiom::Phone>)
    ->Name("PhonePromotionsScrollFrame")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenToFirstFrame<iPadPromotionsViewController, UserInterfaceIdiom::Pad>)
    ->Name("TabletPromotionsToFirstFrame")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ScrollFrame<iPadPromotionsViewController, UserInterfaceIdiom::Pad>)
    ->Name("TabletPromotionsScrollFrame")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
