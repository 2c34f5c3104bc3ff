// The phone start: from the launch handler's start to the first rendered frame of the home screen,
// and one frame of a feature screen sliding up over the home (animation step, layout, render).
// The launch runs against the stand-in; the slide runs offline on the manual clock, so no reply
// lands inside a timed step.

#include "BenchFolder.h"
#include "app/QXAAppDelegate_iPhone.h"
#include "core/MenuItemViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "standin/Server.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Setting {
    standin::Server standin;

    Setting()
    {
        bench::useDataFolder("home");
        standin.start();
        setenv("QXA_STANDIN_URL", standin.baseURL().c_str(), 1);
    }
};

Setting& setting()
{
    static Setting shared;
    return shared;
}

std::shared_ptr<QXAAppDelegate_iPhone> launch()
{
    auto delegate = std::make_shared<QXAAppDelegate_iPhone>();
    ui::Application::shared().launch(delegate, ui::UserInterfaceIdiom::Phone);
    return delegate;
}

void BM_LaunchToHomeFrame(benchmark::State& state)
{
    setting();
    for (auto _ : state) {
        auto delegate = launch();
        delegate->window()->layoutIfNeeded();
        auto frame = ui::Renderer::render(*delegate->window());
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        // Let the launch's requests land before the next start.
        foundation::RunLoop::main().runUntil([] { return false; }, 0.3);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToHomeFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_HomeSlideFrame(benchmark::State& state)
{
    setting();
    foundation::Reachability::setForcedOffline(true);
    foundation::Clock::useManualTime(foundation::Date::now());
    auto delegate = launch();
    auto& loop = foundation::RunLoop::main();
    loop.runUntilIdle();
    auto home = delegate->viewController();
    auto window = delegate->window();
    for (auto _ : state) {
        state.PauseTiming();
        auto child = home->presentedViewContoller();
        if (!child || !ui::Animation::isAnimating(*child->view())) {
            if (child) {
                home->dismissController();
                loop.advance(1);
            }
            home->menuItemClicked(home->menuItemWithTag(4)); // a slide of 0.3 s: 18 frames
        }
        state.ResumeTiming();
        loop.advance(ui::Animation::frameInterval);
        window->layoutIfNeeded();
        auto frame = ui::Renderer::render(*window);
        benchmark::DoNotOptimize(frame);
    }
    foundation::Clock::useRealTime();
    foundation::Reachability::setForcedOffline(false);
}
BENCHMARK(BM_HomeSlideFrame)->Unit(benchmark::kMillisecond)->Iterations(180);

} // namespace

BENCHMARK_MAIN();
