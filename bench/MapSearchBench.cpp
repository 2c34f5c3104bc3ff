// The map search panel's data over both areas stored (1,500 places each: gates, groups, plain
// places): building both browse lists of an area, reloading them from the cache (a tab switch),
// and one text search of both areas, narrow or matching nearly every place. Each timed load starts
// from a main-thread context without loaded records, as after an import. Goal: under 16 ms.

#include "BenchFolder.h"
#include "map/MapBundle.h"
#include "map/MapDataManager.h"
#include "map/MapSearchDataSource.h"
#include "platform/foundation/RunLoop.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

constexpr int PlacesPerArea = 1500;

std::filesystem::path benchFolder()
{
    static std::filesystem::path folder = bench::temporaryFolder("mapsearch");
    return folder;
}

// One area's places as the places layer sends them: every tenth a gate, every seventh in a group.
std::vector<map::FeatureRef> places(int area)
{
    std::vector<map::FeatureRef> features;
    for (int i = 0; i < PlacesPerArea; ++i) {
        const bool gate = i % 10 == 0;
        const int subcategory = gate ? (i % 20 == 0 ? 22 : 34) : i % 7 == 0 ? 33 : i % 7 == 1 ? 32 : i % 7 == 2 ? 12 : 40 + i % 30;
        const std::string name = gate ? std::string(1, char('A' + i % 6)) + std::to_string(i / 10) : "Place " + std::to_string(i);
        foundation::Dictionary attributes{
            {"POIID", area * 100000 + i},
            {"NAVN_ENGELSK", name},
            {"ALIAS_LISTE_ENGELSK", name + "|Søk " + std::to_string(i % 50)},
            {"SUB_KATEGORI_ENGELSK", subcategory},
            {"OMRADE_ENGELSK", 1 + i % 8},
        };
        features.push_back(std::make_shared<const map::Feature>(foundation::Value(std::move(attributes)),
                                                                map::Point{2108.0 + i % 97, 12930.0 + i / 97}));
    }
    return features;
}

foundation::Value subcategories()
{
    foundation::Array list;
    for (auto [code, name] : {std::pair{22, "Gate"}, {34, "Bus gate"}, {33, "Eat"}, {32, "Shop"}, {12, "Services"}})
        list.emplace_back(foundation::Dictionary{{"code", code}, {"name", name}});
    for (int code = 40; code < 70; ++code)
        list.emplace_back(foundation::Dictionary{{"code", code}, {"name", "Group " + std::to_string(code)}});
    return foundation::Value(std::move(list));
}

foundation::Value zones()
{
    foundation::Array list;
    for (int code = 1; code < 9; ++code)
        list.emplace_back(foundation::Dictionary{{"code", code}, {"name", "Pier " + std::to_string(code)}});
    return foundation::Value(std::move(list));
}

// Both areas imported once for the process.
MapDataManager& storedManager()
{
    static MapDataManager* manager = [] {
        foundation::RunLoop::main();
        auto* made = new MapDataManager(benchFolder() / MapDataManager::StoreFileName, "ENGELSK");
        std::atomic<int> done{0};
        for (int area : {0, 1})
            made->parseDataForArea(area, foundation::Value(foundation::Array{}), subcategories(), zones(), places(area),
                                   [&done](int) { ++done; });
        while (done.load() < 2)
            if (!foundation::RunLoop::main().runPostedTasks())
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        return made;
    }();
    return *manager;
}

void load(MapSearchDataSource& source)
{
    source.loadDataForceRemoteUpdate(false, {}, {});
}

// Both browse lists of the departure area, built afresh (the panel's first opening, an area change).
void BM_BrowseListsBuilt(benchmark::State& state)
{
    MapDataManager& manager = storedManager();
    MapSearchDataSource source(manager, MapBundle::sharedInstance());
    for (auto _ : state) {
        state.PauseTiming();
        source.clearContainersArrays();
        manager.context().reset();
        state.ResumeTiming();
        load(source);
    }
    source.poiGroup = 0;
    load(source);
    state.counters["gate_rows"] = source.dataCount();
    source.poiGroup = 1;
    load(source);
    state.counters["place_rows"] = source.dataCount();
}
BENCHMARK(BM_BrowseListsBuilt)->Unit(benchmark::kMillisecond);

// A tab switch: the other list from the cache.
void BM_BrowseListFromCache(benchmark::State& state)
{
    MapSearchDataSource source(storedManager(), MapBundle::sharedInstance());
    load(source);
    for (auto _ : state) {
        source.poiGroup = 1 - source.poiGroup;
        load(source);
    }
}
BENCHMARK(BM_BrowseListFromCache)->Unit(benchmark::kMicrosecond);

// One submitted text: both areas' sections.
void BM_TextSearch(benchmark::State& state)
{
    MapDataManager& manager = storedManager();
    MapSearchDataSource source(manager, MapBundle::sharedInstance());
    source.searchString = state.range(0) == 0 ? "søk 7" : "pla";
    for (auto _ : state) {
        state.PauseTiming();
        manager.context().reset();
        state.ResumeTiming();
        load(source);
    }
    state.counters["rows"] = source.dataCount();
    state.SetLabel(state.range(0) == 0 ? "narrow (\"søk 7\")" : "broad (\"pla\")");
}
BENCHMARK(BM_TextSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
