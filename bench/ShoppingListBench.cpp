// The phone shopping list with 300 items in the store: from making the screen (which reads and
// parses every item) to its first rendered frame at phone size.

#include "BenchFolder.h"
#include "core/StorageManager.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "shopping/DutyFreeShoppingListViewController.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// Fills the store with 300 products once, then times the making of a new list screen, its layout
// and its rendering in a window that is kept between iterations. The row and cell counts of the
// last iteration are reported beside the time, to show how much was listed and how much was in
// view.
constexpr int ItemCount = 300;

void fillStore()
{
    static bool filled = false;
    // Google Benchmark may call the benchmark function several times while it settles on an
    // iteration count; the flag keeps the fill to the first call.
    if (filled)
        return;
    filled = true;
    bench::useDataFolder("list");
    setenv("QXA_LANGUAGE", "en", 1);
    auto& storage = StorageManager::sharedStorageManager();
    storage.deleteAllProducts();
    const char* stores[] = {"5111", "5110", "5113", "5112"};
    for (int i = 0; i < ItemCount; ++i) {
        foundation::Value product = foundation::Dictionary{
            {"code", std::to_string(100000 + i)},
            {"name", "Product number " + std::to_string(i) + " with a name long enough to wrap"},
            {"price", foundation::Dictionary{{"value", 100 + i}, {"basicPrice", 150 + i},
                                             {"currency", foundation::Dictionary{{"code", "NOK"}}}}},
            {"images", foundation::Dictionary{{"small", ""}}}};
        // Products go round the four stores, 75 to each: i = 5 is code 100005 at price 105, in
        // store "5110" with 1 as the second argument.
        storage.addElementToShopingList(stores[i % 4], i % 4, *foundation::JSONSerialization::dataWithJSONObject(product));
    }
}

void BM_ShoppingList300ToFirstFrame(benchmark::State& state)
{
    fillStore();
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    std::size_t rows = 0, cells = 0;
    for (auto _ : state) {
        auto list = std::make_shared<DutyFreeShoppingListViewController>();
        window->setRootViewController(std::make_shared<ui::NavigationController>(list));
        window->layoutIfNeeded();
        auto frame = ui::Renderer::render(*window);
        benchmark::DoNotOptimize(frame);
        // The counts are read and the old screen is taken off the window with the clock stopped,
        // so the next iteration starts from a window with no root.
        state.PauseTiming();
        rows = list->productsArray().size();
        cells = list->mTable->visibleCells().size();
        window->setRootViewController(nullptr);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["cellsInView"] = double(cells);
}
BENCHMARK(BM_ShoppingList300ToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
