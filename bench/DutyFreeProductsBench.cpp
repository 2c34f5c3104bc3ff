// The duty-free products screen at phone size with 500 product rows (20 pages of 25, a third with
// an earlier price, no pictures to fetch): one scroll frame (offset moved, rows measured and laid
// out, window rendered) and the append of the last page of 25 to 475 rows already shown (the
// reply handled and the table laid out). Goal: each under 16 ms.

#include "BenchFolder.h"
#include "FlickFrame.h"
#include "core/AppSetup.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "shopping/DutyFreeProductsViewController.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int Pages = 20;
constexpr int PageSize = int(DutyFreeProductsViewController::PageSize);

void prepareProcess()
{
    static bool prepared = [] {
        bench::useDataFolder("dutyfree");
        // The screen's first request goes nowhere: the rows come from the pages below.
        auto userDefined = AppSetup::sharedInstance().userDefined();
        userDefined.mutableDictionary()["DutyFreeBaseURL"] = "http://127.0.0.1:9/dutyfree";
        AppSetup::sharedInstance().setUserDefined(userDefined);
        return true;
    }();
    (void)prepared;
}

// One page of the product list as the service sends it.
foundation::Value page(int number)
{
    foundation::Array results;
    for (int i = 0; i < PageSize; ++i) {
        const int n = number * PageSize + i;
        foundation::Dictionary price{{"value", 199 + 100 * (n % 4)},
                                     {"currency", foundation::Dictionary{{"code", "NOK"}}}};
        if (n % 3 == 2)
            price["basicPrice"] = 299 + 100 * (n % 4);
        std::string name = "Single Malt No. " + std::to_string(n + 1);
        if (n % 5 == 0)
            name += " Limited Edition Gift Box With Two Glasses"; // wraps onto more lines
        results.emplace_back(foundation::Dictionary{{"code", "252010" + std::to_string(n)},
                                                    {"name", name},
                                                    {"price", price},
                                                    {"images", foundation::Dictionary{{"small", ""}}}});
    }
    return foundation::Dictionary{{"results", std::move(results)}, {"numberOfPages", Pages}, {"currentPage", number}};
}

struct Screen {
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    std::shared_ptr<DutyFreeProductsViewController> products;

    explicit Screen(int pages)
    {
        products = std::make_shared<DutyFreeProductsViewController>("DutyFreeProductsViewController", "5110", "252",
                                                                    "Single Malt", true);
        window->setRootViewController(products);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        for (int number = 0; number < pages; ++number)
            products->responseDutyFreeDidReceived(nullptr, page(number));
        window->layoutIfNeeded();
    }
};

void BM_ScrollFrame(benchmark::State& state)
{
    prepareProcess();
    Screen screen(Pages);
    ui::TableView& table = *screen.products->mTable;
    double offset = 0;
    for (auto _ : state)
        bench::flickFrame(table, *screen.window, offset);
    state.counters["rows"] = double(screen.products->productsArray().size());
    state.counters["rows_in_view"] = double(table.visibleCells().size());
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond);

void BM_PageAppend(benchmark::State& state)
{
    prepareProcess();
    const foundation::Value last = page(Pages - 1);
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>(Pages - 1);
        ui::TableView& table = *screen->products->mTable;
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
        screen->window->layoutIfNeeded();
        state.ResumeTiming();
        screen->products->responseDutyFreeDidReceived(nullptr, last);
        screen->window->layoutIfNeeded();
        state.PauseTiming();
        rows = std::size_t(screen->products->mTable->numberOfRowsInSection(0));
        screen.reset();
        foundation::RunLoop::main().runPostedTasks();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PageAppend)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();
