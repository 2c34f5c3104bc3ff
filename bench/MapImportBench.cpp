// The map store's import as the map does it: both areas' query replies (1,500 places each) from
// their bytes to both completions. Each reply is read as JSON into features on a worker, as the
// map's loading queue does, and handed over on the main thread, where the map view gives it to
// the store; the import runs on the parsing queue while the main thread serves its saves. The
// floor beside it reads the same bytes as JSON and writes as many rows in one plain SQLite
// transaction, all on one thread. The import reports the longest task the main run loop ran
// meanwhile (the longest stall a screen would see; goal under 8 ms), each the growth of the
// process's peak memory since it started.

#include "BenchFolder.h"
#include "MainThreadLoad.h"
#include "map/MapDataManager.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/map/FeatureSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int PlacesPerArea = 1500;

std::filesystem::path benchFolder()
{
    static std::filesystem::path folder = bench::temporaryFolder("mapimport");
    return folder;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The peak is the process's: run one benchmark per process (--benchmark_filter) for its own growth.
const long PeakAtStart = peakKilobytes();

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A places-layer query reply of one area: gates, groups and plain places, as the services send.
std::string placesReply(int area)
{
    std::string json = "{\"features\":[";
    for (int i = 0; i < PlacesPerArea; ++i) {
        const int id = area * 100000 + i;
        const bool gate = i % 10 == 0;
        const int subcategory = gate ? 22 : (i % 7 == 0 ? 33 : 40 + i % 30);
        const std::string name = gate ? "F" + std::to_string(i / 10) : "Place " + std::to_string(i);
        if (i > 0)
            json += ",";
        json += "{\"attributes\":{\"POIID\":" + std::to_string(id) + ",\"NAVN_NORSK\":" + quoted(name + " nb") +
                ",\"NAVN_ENGELSK\":" + quoted(name) + ",\"ALIAS_LISTE_ENGELSK\":" + quoted(name + "|" + name + " alias") +
                ",\"ALIAS_LISTE_NORSK\":" + quoted(name) + ",\"SUB_KATEGORI_ENGELSK\":" + std::to_string(subcategory) +
                ",\"SUB_KATEGORI_NORSK\":" + std::to_string(subcategory) + ",\"OMRADE_ENGELSK\":" + std::to_string(1 + i % 8) +
                ",\"OMRADE_NORSK\":" + std::to_string(1 + i % 8) + ",\"INFOID_ENGELSK\":" +
                (i % 3 == 0 ? std::string("null") : std::to_string(5000 + i)) + ",\"INFOID_NORSK\":null}" +
                ",\"geometry\":{\"x\":" + std::to_string(2108 + i % 97) + ".5,\"y\":" + std::to_string(12930 + i / 97) +
                ".25}}";
    }
    return json + "]}";
}

foundation::Value domain(std::initializer_list<std::pair<int, const char*>> fixed, int from, int to, const char* prefix)
{
    foundation::Array list;
    for (const auto& [code, name] : fixed)
        list.emplace_back(foundation::Dictionary{{"code", code}, {"name", name}});
    for (int code = from; code < to; ++code)
        list.emplace_back(foundation::Dictionary{{"code", code}, {"name", prefix + std::to_string(code)}});
    return foundation::Value(std::move(list));
}

const std::string& reply(int area)
{
    static const std::string replies[] = {placesReply(0), placesReply(1)};
    return replies[area];
}

void BM_ImportBothAreas(benchmark::State& state)
{
    foundation::RunLoop::main();
    static MapDataManager manager(benchFolder() / MapDataManager::StoreFileName, "ENGELSK");
    const foundation::Value subcategories = domain({{22, "Gate"}, {34, "Bus gate"}, {33, "Eat"}, {32, "Shop"}, {12, "Services"}},
                                                   40, 70, "Group ");
    const foundation::Value zones = domain({}, 1, 9, "Pier ");
    bench::MainThreadLoad load;
    for (auto _ : state) {
        state.PauseTiming();
        manager.clearDB();
        state.ResumeTiming();
        std::atomic<int> done{0};
        for (int area : {0, 1})
            foundation::dispatchGlobal([&, area] {
                auto json = foundation::JSONSerialization::JSONObjectWithData(reply(area));
                auto features = std::make_shared<std::vector<map::FeatureRef>>(
                    std::move(map::FeatureSet::featureSetWithJSON(*json)->features));
                foundation::dispatchMain([&, area, features] {
                    manager.loadPoiFeaturesWithArray(*features, area);
                    manager.parseDataForArea(area, foundation::Value(foundation::Array{}), subcategories, zones,
                                             std::move(*features), [&done](int) { ++done; });
                });
            });
        load.serveUntil([&] { return done.load() == 2; });
    }
    state.counters["places"] = 2 * PlacesPerArea;
    state.counters["reply_kb"] = double(reply(0).size() + reply(1).size()) / 1024;
    load.report(state);
    state.counters["peak_rss_growth_kb"] = double(peakKilobytes() - PeakAtStart);
}
BENCHMARK(BM_ImportBothAreas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lookups a screen makes once both areas are stored: a place by id (one per pin) and a gate
// by its number, then by an alias.
void BM_FindPlaces(benchmark::State& state)
{
    foundation::RunLoop::main();
    MapDataManager manager(benchFolder() / "Lookups.sqlite", "ENGELSK");
    std::atomic<int> done{0};
    for (int area : {0, 1}) {
        auto json = foundation::JSONSerialization::JSONObjectWithData(reply(area));
        auto features = map::FeatureSet::featureSetWithJSON(*json);
        manager.parseDataForArea(area, foundation::Value(foundation::Array{}),
                                 domain({{22, "Gate"}, {33, "Eat"}}, 40, 70, "Group "), domain({}, 1, 9, "Pier "),
                                 std::move(features->features), [&done](int) { ++done; });
    }
    bench::MainThreadLoad().serveUntil([&] { return done.load() == 2; });
    int i = 0;
    for (auto _ : state) {
        ++i;
        switch (state.range(0)) {
        case 0: benchmark::DoNotOptimize(manager.findPoiWithID(100000 + (i * 37) % PlacesPerArea, 1)); break;
        case 1: benchmark::DoNotOptimize(manager.findPoiWithGate("F" + std::to_string(i % 150), 0)); break;
        default: benchmark::DoNotOptimize(manager.findPoiWithGate("Place " + std::to_string(1 + i % 9) + " alias", 0));
        }
    }
    state.SetLabel(state.range(0) == 0 ? "by id" : state.range(0) == 1 ? "gate by number" : "gate by alias");
}
BENCHMARK(BM_FindPlaces)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes read as JSON, and one transaction writing the rows the import stores,
// in plain tables: a row per place (its group and zone as columns) and a row per element of its
// alias list, with the indexes the lookups by id, gate number and alias need.
void BM_JSONParsePlusOneSQLiteTransaction(benchmark::State& state)
{
    const auto file = benchFolder() / "Floor.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                 "CREATE TABLE IF NOT EXISTS place (id INTEGER, title TEXT, alias TEXT, sub INTEGER, zone INTEGER,"
                 " info INTEGER, gate TEXT);"
                 "CREATE INDEX IF NOT EXISTS place_id ON place (id);"
                 "CREATE INDEX IF NOT EXISTS place_gate ON place (gate);"
                 "CREATE TABLE IF NOT EXISTS alias (name TEXT, place INTEGER, area INTEGER);"
                 "CREATE INDEX IF NOT EXISTS alias_name ON alias (name)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insertPlace = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO place VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &insertPlace, nullptr);
    sqlite3_stmt* insertAlias = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO alias VALUES (?, ?, ?)", -1, &insertAlias, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM place; DELETE FROM alias", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int area : {0, 1}) {
            auto json = foundation::JSONSerialization::JSONObjectWithData(reply(area));
            for (const auto& feature : *(*json)["features"].array()) {
                const auto& attributes = feature["attributes"];
                const std::int64_t id = attributes["POIID"].integerValue();
                const std::int64_t subcategory = attributes["SUB_KATEGORI_ENGELSK"].integerValue();
                const std::string& title = *attributes["NAVN_ENGELSK"].string();
                const std::string& alias = *attributes["ALIAS_LISTE_ENGELSK"].string();
                sqlite3_bind_int64(insertPlace, 1, id);
                sqlite3_bind_text(insertPlace, 2, title.data(), int(title.size()), SQLITE_STATIC);
                sqlite3_bind_text(insertPlace, 3, alias.data(), int(alias.size()), SQLITE_STATIC);
                sqlite3_bind_int64(insertPlace, 4, subcategory);
                sqlite3_bind_int64(insertPlace, 5, attributes["OMRADE_ENGELSK"].integerValue());
                sqlite3_bind_int64(insertPlace, 6, attributes["INFOID_ENGELSK"].integerValue());
                if (subcategory == 22)
                    sqlite3_bind_text(insertPlace, 7, title.data(), int(title.size()), SQLITE_STATIC);
                else
                    sqlite3_bind_null(insertPlace, 7);
                sqlite3_step(insertPlace);
                sqlite3_reset(insertPlace);
                for (std::size_t start = 0; start <= alias.size();) {
                    std::size_t bar = std::min(alias.find('|', start), alias.size());
                    sqlite3_bind_text(insertAlias, 1, alias.data() + start, int(bar - start), SQLITE_STATIC);
                    sqlite3_bind_int64(insertAlias, 2, id);
                    sqlite3_bind_int64(insertAlias, 3, area);
                    sqlite3_step(insertAlias);
                    sqlite3_reset(insertAlias);
                    start = bar + 1;
                }
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insertPlace);
    sqlite3_finalize(insertAlias);
    sqlite3_close(db);
    state.counters["places"] = 2 * PlacesPerArea;
    state.counters["peak_rss_growth_kb"] = double(peakKilobytes() - PeakAtStart);
}
BENCHMARK(BM_JSONParsePlusOneSQLiteTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
