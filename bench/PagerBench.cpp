// One frame of a swipe through the tracked-flight detail pages: the ring turns (a page gets its
// next flight, rebuilding its rows and cover), the window lays out and renders. The goal is under
// 16 ms. Offline on the manual clock, so no reply lands inside a timed step.

#include "BenchFolder.h"
#include "core/StorageManager.h"
#include "flights/MyFlightDetailContainer.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void BM_PagerSwipeFrame(benchmark::State& state)
{
    bench::useDataFolder("pager");
    auto& loop = foundation::RunLoop::main();
    foundation::Reachability::setForcedOffline(true);
    foundation::Clock::useManualTime(foundation::Date::now());
    foundation::UserDefaults::standard().setObject(MyFlightDetailContainer::BubbleInfoHiddenKey, true);

    StorageManager& storage = StorageManager::sharedStorageManager();
    std::vector<MyFlightRef> flights;
    for (int i = 0; i < 5; ++i) {
        const auto when = foundation::Clock::now().addingTimeInterval(3600.0 * (i + 1));
        const std::string number = "SK10" + std::to_string(i);
        storage.setMyFlight(when, number, i % 2 == 0);
    }
    flights = storage.getAllMyFlights().value_or(std::vector<MyFlightRef>{});
    for (std::size_t i = 0; i < flights.size(); ++i) {
        flights[i]->setAirport("CPH");
        flights[i]->setGate("B" + std::to_string(i));
        flights[i]->setStatus(i % 2 ? "E" : "");
        flights[i]->setReference("REF" + std::to_string(i));
    }
    storage.saveContext();

    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    auto pager = std::make_shared<MyFlightDetailContainer>(flights, 0);
    window->setRootViewController(pager);
    window->makeKeyAndVisible();
    loop.runUntilIdle();
    window->layoutIfNeeded();
    const double width = pager->scrollView->bounds().size.width;

    for (auto _ : state) {
        pager->scrollView->setContentOffset({2 * width, 0}); // where a forward swipe comes to rest
        pager->scrollViewDidEndDecelerating(*pager->scrollView);
        window->layoutIfNeeded();
        auto frame = ui::Renderer::render(*window);
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        loop.runUntilIdle();
        state.ResumeTiming();
    }
    window->setRootViewController(nullptr);
    foundation::Clock::useRealTime();
    foundation::Reachability::setForcedOffline(false);
}
BENCHMARK(BM_PagerSwipeFrame)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

BENCHMARK_MAIN();
