// The tablet duty-free catalogue's products level at tablet size after four pages have come in
// from the stand-in while scrolling (Whisky / Single Malt: 25 + 25 + 25 + 3 rows, no more pages):
// one scroll frame (offset moved, rows measured and laid out, window rendered). Goal: under 16 ms.

#include "BenchFolder.h"
#include "FlickFrame.h"
#include "core/AppSetup.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shopping/iPadDutyFreeViewController.h"
#include "standin/Server.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

struct Catalogue {
    // Declared first and so destroyed last: the server outlives the window and the screen that
    // send requests to it.
    standin::Server standin;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 768, 1024});
    std::shared_ptr<iPadDutyFreeViewController> products;
    int pages = 0;

    Catalogue()
    {
        bench::useDataFolder("ipad-dutyfree");
        standin.start();
        setenv("QXA_STANDIN_URL", standin.baseURL().c_str(), 1);
        auto userDefined = AppSetup::sharedInstance().userDefined();
        userDefined.mutableDictionary()["DutyFreeBaseURL"] = standin.baseURL() + "/dutyfree";
        AppSetup::sharedInstance().setUserDefined(userDefined);

        products = std::make_shared<iPadDutyFreeViewController>("iPadDutyFreeViewController", false);
        products->setStoreID("5110");
        products->setStoreType(1);
        products->setDataDictionary({{"kDutyFreeTitleKey", "Single Malt"}, {"kDutyFreeTableTypeKey", "4"},
                                     {"kDutyFreeStoreIdKey", "5110"}, {"kDutyFreeCategoryIdKey", "252"},
                                     {"kDutyFreeSubcategoryIdKey", "Single Malt"}});
        window->setRootViewController(std::make_shared<ui::NavigationController>(products));
        window->makeKeyAndVisible();
        auto& loop = foundation::RunLoop::main();
        for (pages = 0; pages < 4; ++pages) {
            // Each round waits for the running request, then lays out so that the content height
            // counts the new rows before the scroll. The rows grow 25, 50, 75, 78; the wait after
            // the loop covers anything the last scroll asked for.
            loop.runUntil([this] { return products->requestCount() == 0; }, 10);
            window->layoutIfNeeded();
            scrollToEnd(); // asks the next page while there is one
        }
        loop.runUntil([this] { return products->requestCount() == 0; }, 10);
        window->layoutIfNeeded();
    }

    void scrollToEnd()
    {
        auto& table = *products->dutyFreeTable;
        // The last offset that still fills the table: content of 3000 in a table 1000 high gives
        // 2000. Content shorter than the table would give a negative offset, so it is held at 0.
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
    }
};

void BM_ProductsScrollFrameAfterFourPages(benchmark::State& state)
{
    Catalogue catalogue;
    ui::TableView& table = *catalogue.products->dutyFreeTable;
    double offset = 0;
    for (auto _ : state)
        bench::flickFrame(table, *catalogue.window, offset);
    state.counters["rows"] = double(catalogue.products->dataArray().size());
    state.counters["rows_in_view"] = double(table.visibleCells().size());
}
BENCHMARK(BM_ProductsScrollFrameAfterFourPages)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
