// The shop and promotion lists as the program stores them: parsed and written on the high-priority
// global queue while the main thread serves the saves. Besides the time of a whole import, each
// benchmark reports the longest single task the main run loop ran meanwhile (the longest stall a
// screen would see; goal under 8 ms) and how many tasks it ran.

#include "BenchFolder.h"
#include "MainThreadLoad.h"
#include "core/StorageManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/xml/Document.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Promotions = 200;
constexpr int Shops = 400;

std::string element(const std::string& name, const std::string& text)
{
    return "<" + name + ">" + text + "</" + name + ">";
}

std::string promotionList(int count)
{
    std::string xml = "<nicepricelist><niceprice><products>";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        const std::string store = std::to_string(i % 40);
        xml += "<product>" + element("title", "Tilbud " + n) + element("category", "Skjønnhet") +
               element("storeid", store) + element("imageurl", "http://img.example/promo/" + n + ".jpg") +
               element("niceprice", std::to_string(99 + i)) + element("price", std::to_string(149 + i)) +
               element("isdutyfree", "true") +
               element("description", "&lt;p&gt;Gjelder så lenge lageret rekker.&lt;/p&gt;") +
               element("url", "http://shop.example/" + n) + element("linktext", "Se mer") +
               element("storename", "Butikk " + store) + "</product>";
    }
    return xml + "</products></niceprice></nicepricelist>";
}

// Three opening hours and two products each.
std::string shopList(int count)
{
    static const char* types[] = {"Butikk", "Serveringssted", "Annet"};
    static const char* locations[] = {"Innland", "Utland", "Ankomst"};
    std::string xml = "<shoplist>";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        const std::string picture = "http://img.example/" + n;
        auto hour = [](const char* day, const char* time) {
            return element("openinghour", element("day", day) + element("time", time));
        };
        auto product = [&](const char* name) {
            return element("product", element("productname", name) + element("logo", picture + "-logo.png") +
                                          element("description", "God") +
                                          element("productimage", picture + "-" + name + ".png"));
        };
        xml += "<shop>" + element("id", n) + element("type", types[i % 3]) + element("location", locations[i % 3]) +
               element("name", "Butikk " + n) + element("description", "&lt;p&gt;Alt du trenger på reisen.&lt;/p&gt;") +
               element("category", "Kategori " + std::to_string(i % 12)) + element("phone", "+47 51 00 " + n) +
               element("locationimage", element("large", picture + "-l.png") + element("small", picture + "-s.png")) +
               element("logo", picture + "-logo.png") + element("thumbnailimage", picture + "-t.png") +
               element("openinghours", hour("Man-fre", "05:00-21:00") + hour("Lørdag", "06:00-20:00") +
                                           hour("Søndag", "07:00-21:00")) +
               element("products", product("A") + product("B")) + "</shop>";
    }
    return xml + "</shoplist>";
}

void useTemporaryDataFolder()
{
    static std::filesystem::path folder = bench::useDataFolder("shopimport");
    setenv("QXA_DATA_DIR", folder.c_str(), 1);
}

// Runs `work` on the high-priority global queue while this (main) thread runs what it posts.
void importOnWorker(const std::function<void()>& work, bench::MainThreadLoad& load)
{
    std::atomic<bool> done{false};
    foundation::dispatchGlobal([&] {
        work();
        done = true;
    });
    load.serveUntil([&] { return done.load(); });
}

void mergePromotions(const std::string& body)
{
    auto document = xml::Document::parse(body);
    StorageManager::sharedStorageManager().setPromotionDataFromXml(
        document->xpath("//nicepricelist/niceprice/products/product"));
}

void importShops(const std::string& body)
{
    auto document = xml::Document::parse(body);
    StorageManager::sharedStorageManager().setShopDataFromXml(document->xpath("//shoplist/shop"));
}

void report(benchmark::State& state, const bench::MainThreadLoad& load, int entries)
{
    state.counters["entries"] = entries;
    load.report(state);
}

// The launch after the promotions changed: every promotion is new.
void BM_MergeNewPromotions(benchmark::State& state)
{
    useTemporaryDataFolder();
    static const std::string body = promotionList(Promotions);
    bench::MainThreadLoad load;
    for (auto _ : state) {
        state.PauseTiming();
        StorageManager::sharedStorageManager().clearPromotion();
        state.ResumeTiming();
        importOnWorker([] { mergePromotions(body); }, load);
    }
    report(state, load, Promotions);
}
BENCHMARK(BM_MergeNewPromotions)->Unit(benchmark::kMillisecond)->UseRealTime();

// The usual launch: the same promotions again.
void BM_MergeUnchangedPromotions(benchmark::State& state)
{
    useTemporaryDataFolder();
    static const std::string body = promotionList(Promotions);
    bench::MainThreadLoad warmUp;
    importOnWorker([] { mergePromotions(body); }, warmUp);
    bench::MainThreadLoad load;
    for (auto _ : state)
        importOnWorker([] { mergePromotions(body); }, load);
    report(state, load, Promotions);
}
BENCHMARK(BM_MergeUnchangedPromotions)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every shop list replaces the stored shops.
void BM_ImportShops(benchmark::State& state)
{
    useTemporaryDataFolder();
    static const std::string body = shopList(Shops);
    bench::MainThreadLoad load;
    for (auto _ : state)
        importOnWorker([] { importShops(body); }, load);
    report(state, load, Shops);
}
BENCHMARK(BM_ImportShops)->Unit(benchmark::kMillisecond)->UseRealTime();

// A shop list, then twenty more, imported by two long-lived worker threads in turn, as the global
// queue's pool threads do: each keeps its context, and each import deletes the shops the other
// thread wrote. Reports the importer's delete (clearing the stored shops, saved) and the rest of
// the import on the first and the twentieth of them; neither may grow with the records other
// threads deleted before.
void BM_DeleteCostOverTwentyImports(benchmark::State& state)
{
    useTemporaryDataFolder();
    static const std::string body = shopList(Shops);
    constexpr int Imports = 20;
    for (auto _ : state) {
        std::vector<double> deleteMs(Imports + 1), importMs(Imports + 1);
        std::atomic<int> next{0}, finished{0};
        auto worker = [&](int parity) {
            using Clock = std::chrono::steady_clock;
            for (int round = parity; round <= Imports; round += 2) {
                while (next.load() != round)
                    std::this_thread::yield();
                const auto start = Clock::now();
                StorageManager::sharedStorageManager().clearShops();
                const auto cleared = Clock::now();
                importShops(body);
                deleteMs[round] = std::chrono::duration<double, std::milli>(cleared - start).count();
                importMs[round] = std::chrono::duration<double, std::milli>(Clock::now() - cleared).count();
                ++next;
            }
            ++finished;
        };
        std::thread even(worker, 0), odd(worker, 1);
        while (finished.load() < 2)
            if (!foundation::RunLoop::main().runPostedTasks())
                std::this_thread::yield();
        even.join();
        odd.join();
        state.counters["delete_ms_first"] = deleteMs[1];
        state.counters["delete_ms_20th"] = deleteMs.back();
        state.counters["import_ms_first"] = importMs.front();
        state.counters["import_ms_20th"] = importMs.back();
    }
}
BENCHMARK(BM_DeleteCostOverTwentyImports)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
