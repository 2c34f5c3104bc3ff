// The tablet product panel: from the info tap (the panel made from its interface file, laid on the
// screen and filled with a product whose description is 20 KB of markup) to its first rendered
// frame at tablet size, drawn at full opacity.

#include "BenchFolder.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shopping/iPadDutyFreeProductView.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t DescriptionSize = 20 * 1024;

foundation::Dictionary product()
{
    std::string description;
    for (int paragraph = 0; description.size() < DescriptionSize; ++paragraph)
        description += "<p><b>Paragraph " + std::to_string(paragraph)
            + "</b> A gentle cream for every day, with <i>shea butter</i> and almond oil; "
              "it keeps the skin soft on long journeys. <a href=\"https://shop.example.com/\">More</a></p>";
    return {{"name", "Hand Cream No. 1"}, {"img", ""}, {"description", description}, {"descriptioneng", description}};
}

void BM_OverlayTapToFirstFrame(benchmark::State& state)
{
    bench::useDataFolder("overlay");
    setenv("QXA_LANGUAGE", "en", 1);
    const auto record = product();
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 768, 1024});
    auto screen = std::make_shared<ui::ViewController>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    double height = 0;
    for (auto _ : state) {
        auto panel = iPadDutyFreeProductView::loadFromNib(screen.get());
        screen->view()->addSubview(panel);
        panel->updateWithDictionary(record);
        foundation::RunLoop::main().runUntil([&] { return !panel->descriptionWebView->isLoading(); });
        panel->setAlpha(1); // drawn whole, as at the end of its fade, so no part is skipped
        window->layoutIfNeeded();
        auto frame = ui::Renderer::render(*window);
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        height = panel->detailScroll->contentSize().height;
        panel->removeFromSuperview();
        state.ResumeTiming();
    }
    state.counters["contentHeight"] = height;
}
BENCHMARK(BM_OverlayTapToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
