// The shop lists over 400 stored shops in each of two areas, offline (the stored list only), on
// the phone and on the tablet: one scroll step to its rendered frame, and a tab switch (the store
// read, the case-blind sort, the table reload, layout and the rendered frame). Goal: 16 ms each.

#include "BenchFolder.h"
#include "core/Utils.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "shopping/ShopRequest.h"
#include "shopping/ShopViewController.h"
#include "shopping/iPadShoppingViewController.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Builds an XML list of 800 shops, stores it once as a reply, then times a scroll step and a tab
// switch on a phone-sized and a tablet-sized screen. Each screen is a function-local static shared
// by its two benchmarks, so its making and first frame stay out of the timings. The templates
// scrollFrame and tabSwitch hold the timed loops, and both end a step with frame(), which drains
// the run loop, lays out and renders.
constexpr int ShopsPerArea = 400;

std::string shopList()
{
    const char* categories[] = {"Bar", "Mote", "Kiosk", "Gaver", "Bøker", "Optiker", "duty free", "Elektronikk"};
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><shoplist>";
    int id = 1;
    for (const char* location : {"Innland", "Utland"}) {
        // The id runs on across both areas: Innland gets 1 to 400, Utland 401 to 800. Names and
        // categories are computed from it, so every run sorts the same list: id 1 is "ØButikk 919"
        // in "Mote", id 2 "æButikk 838" in "Kiosk".
        for (int n = 0; n < ShopsPerArea; ++n, ++id) {
            // Names in no order, some starting with Æ, Ø and Å.
            const char* prefix[] = {"", "Ø", "æ", "Å", "b", "A"};
            body += "<shop><id>" + std::to_string(id) + "</id><type>Butikk</type><location>" + location +
                    "</location><name>" + prefix[(id * 7) % 6] + "Butikk " + std::to_string((id * 7919) % 1000) +
                    "</name><category>" + categories[id % 8] + "</category></shop>";
        }
    }
    return body + "</shoplist>";
}

void prepare()
{
    static bool done = false;
    // Both phone() and tablet() come through here; only the first call sets up and stores the
    // list.
    if (done)
        return;
    done = true;
    bench::useDataFolder("shoplist");
    setenv("QXA_LANGUAGE", "en", 1);
    Utils::initSettings();
    foundation::Reachability::setForcedOffline(true);
    ShopRequest::storeReply(shopList(), true, ShopRequest::entriesXPath(true));
}

template<typename Screen>
struct List {
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Screen> screen;

    explicit List(ui::Rect bounds, std::shared_ptr<Screen> made)
        : window(std::make_shared<ui::Window>(bounds))
        , screen(std::move(made))
    {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        frame();
    }
    void frame()
    {
        foundation::RunLoop::main().runUntilIdle();
        window->layoutIfNeeded();
        auto picture = ui::Renderer::render(*window);
        benchmark::DoNotOptimize(picture);
    }
};

template<typename Screen>
void scrollFrame(benchmark::State& state, List<Screen>& list)
{
    double y = 0;
    for (auto _ : state) {
        // Moves 37 points a frame. Step 541 reaches 20017, the first offset past 20000, and the
        // step after it goes back to 0.
        y = y > 20000 ? 0 : y + 37;
        list.screen->mTable->setContentOffset({0, y});
        list.frame();
    }
}

template<typename Screen>
void tabSwitch(benchmark::State& state, List<Screen>& list)
{
    int tag = 2;
    for (auto _ : state) {
        tag = tag == 2 ? 3 : 2;
        list.screen->tabsClick(*list.screen->tab(tag));
        list.frame();
        // A time for a partly filled list would mean nothing, so the run is failed. SkipWithError
        // does not leave the loop by itself, hence the break.
        if (list.screen->data().size() != std::size_t(ShopsPerArea)) {
            state.SkipWithError("the area was not listed whole");
            break;
        }
    }
}

List<ShopViewController>& phone()
{
    // Has to come before the static below, whose constructor already draws a frame of the stored
    // list.
    prepare();
    static List<ShopViewController> list({0, 0, 320, 568}, std::make_shared<ShopViewController>("ShopView", true));
    return list;
}

List<iPadShoppingViewController>& tablet()
{
    prepare();
    static List<iPadShoppingViewController> list({0, 0, 768, 1024},
                                                 std::make_shared<iPadShoppingViewController>("iPadShoppingView", true));
    return list;
}

void BM_PhoneShopListScrollFrame(benchmark::State& state) { scrollFrame(state, phone()); }
void BM_PhoneShopListTabSwitch(benchmark::State& state) { tabSwitch(state, phone()); }
void BM_TabletShopListScrollFrame(benchmark::State& state) { scrollFrame(state, tablet()); }
void BM_TabletShopListTabSwitch(benchmark::State& state) { tabSwitch(state, tablet()); }

BENCHMARK(BM_PhoneShopListScrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneShopListTabSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabletShopListScrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabletShopListTabSwitch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
