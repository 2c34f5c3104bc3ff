// The feed merge of one day of 1,500 flights, against its floor: libxml2 parsing the same body
// plus SQLite inserting the same rows in one transaction.

#include "BenchFolder.h"
#include "core/LoadFlightsOperation.h"
#include "core/StorageManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "standin/FlightFeedService.h"
#include "standin/HomeDay.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int FlightsPerDay = 1500;

// Three replies for one generated day. The first two hold the same flights, so merging one over
// the other meets flights already stored.
struct Day {
    std::string body;        // a day of departures
    std::string changedBody; // the same flights with other gates and statuses
    std::string emptyBody;   // the day without flights
};

// Built on the first call and then shared by the benchmarks, so they all work on the same text.
const Day& day()
{
    static const Day generated = [] {
        foundation::Date now = foundation::Clock::now();
        auto home = standin::HomeDay::containing(now);
        auto flights = standin::FlightFeedService::generateDay(home, 'D', now, FlightsPerDay);
        Day d;
        d.body = standin::FlightFeedService::feedXml(flights, now);
        for (auto& flight : flights) {
            flight.gate = "G" + flight.gate;
            // Every status flips: "E" becomes empty and anything else becomes "E". Together with
            // the gate prefix, a flight at gate 12 with status "E" turns into gate G12 with an
            // empty status, so no flight stays as it was.
            flight.statusCode = flight.statusCode == "E" ? "" : "E";
        }
        d.changedBody = standin::FlightFeedService::feedXml(flights, now);
        d.emptyBody = standin::FlightFeedService::feedXml({}, now);
        return d;
    }();
    return generated;
}

void useTemporaryDataFolder()
{
    static std::filesystem::path folder = bench::useDataFolder("feedmerge");
    setenv("QXA_DATA_DIR", folder.c_str(), 1);
}

// The high-water mark of the whole process, which never falls: a benchmark that runs later also
// reports the peak of those before it.
long peakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Hands the body straight to mergeReply instead of running the operation, with a fresh operation
// for each body.
void merge(const std::string& body)
{
    LoadFlightsOperation operation("", 24, 24, true, 0);
    operation.mergeReply(body);
}

void BM_MergeInsertIntoEmptyStore(benchmark::State& state)
{
    useTemporaryDataFolder();
    for (auto _ : state) {
        state.PauseTiming();
        // Merged untimed to clear the flights of the pass before, so that the timed merge inserts.
        // If day() has not been called yet, its generation also falls into this pause and stays
        // out of the result.
        merge(day().emptyBody);
        state.ResumeTiming();
        merge(day().body);
    }
    state.counters["flights"] = FlightsPerDay;
    state.counters["peak_rss_kB"] = double(peakResidentKilobytes());
}
BENCHMARK(BM_MergeInsertIntoEmptyStore)->Unit(benchmark::kMillisecond);

void BM_MergeAllUpdates(benchmark::State& state)
{
    useTemporaryDataFolder();
    merge(day().body);
    bool changed = false;
    for (auto _ : state) {
        // The first pass merges changedBody over body, the second body over changedBody, so each
        // merge finds every flight stored with another gate and status.
        changed = !changed;
        merge(changed ? day().changedBody : day().body);
    }
    state.counters["flights"] = FlightsPerDay;
    state.counters["peak_rss_kB"] = double(peakResidentKilobytes());
}
BENCHMARK(BM_MergeAllUpdates)->Unit(benchmark::kMillisecond);

// The floor: parse the same body with libxml2 and insert the same rows, one prepared statement in
// one transaction, into a table of the same columns.
void BM_FloorParseAndInsert(benchmark::State& state)
{
    auto file = std::filesystem::temp_directory_path() / ("qxa-bench-floor-" + std::to_string(getpid()) + ".sqlite");
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS flight(uniqueID TEXT, flight_id TEXT, airline TEXT,"
                     " airlineName TEXT, dom_int TEXT, arr_dep TEXT, airport TEXT, airportName TEXT, check_in TEXT, gate TEXT,"
                     " gate_status TEXT, belt TEXT, belt_status TEXT, status TEXT, flight_date TEXT, schedule_time REAL,"
                     " status_time REAL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO flight VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    // Entry n fills parameter n + 2, after the id in parameter 1: entry 0 goes to flight_id, and
    // entry 13 puts the schedule_time text into flight_date. The airline and airport entries stand
    // twice to fill their name columns too.
    const char* children[] = {"flight_id", "airline", "airline", "dom_int", "arr_dep", "airport", "airport",
                              "check_in", "gate", "gate_status", "belt", "belt_status", "status", "schedule_time"};
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM flight", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        const std::string& body = day().body;
        xmlDocPtr doc = xmlReadMemory(body.data(), int(body.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // XML_PARSE_NOBLANKS drops blank text nodes, so the root's first child is the element that
        // holds the flights.
        xmlNodePtr flights = xmlDocGetRootElement(doc)->children;
        for (xmlNodePtr flight = flights->children; flight; flight = flight->next) {
            xmlChar* id = xmlGetProp(flight, BAD_CAST "uniqueID");
            // SQLITE_TRANSIENT makes SQLite copy the text, so it may be freed right after.
            sqlite3_bind_text(insert, 1, reinterpret_cast<const char*>(id), -1, SQLITE_TRANSIENT);
            xmlFree(id);
            for (int column = 0; column < 14; ++column) {
                xmlNodePtr child = flight->children;
                while (child && xmlStrcmp(child->name, BAD_CAST children[column]) != 0)
                    child = child->next;
                xmlChar* text = child ? xmlNodeGetContent(child) : nullptr;
                // A flight without this child leaves text null, which SQLite binds as NULL.
                sqlite3_bind_text(insert, column + 2, reinterpret_cast<const char*>(text), -1, SQLITE_TRANSIENT);
                xmlFree(text);
            }
            sqlite3_bind_double(insert, 16, 0);
            sqlite3_bind_double(insert, 17, 0);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        xmlFreeDoc(doc);
    }
    // The statement goes first, as sqlite3_close refuses to close while one is still open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    std::filesystem::remove(file);
    state.counters["flights"] = FlightsPerDay;
}
BENCHMARK(BM_FloorParseAndInsert)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
