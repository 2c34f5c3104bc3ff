// Imports on the parsing queue: both areas at once, and a clear that comes before or during an
// import (the outdated import saves nothing more and never reports).

#include "MapDataManagerTestSupport.h"

#include "platform/store/SaveBatch.h"
#include "tests/support/StoreSaves.h"

#include <chrono>
#include <functional>
#include <thread>

using namespace mapstoretest;

namespace {

// One area's places: gates with ids from `firstID`, half of them in zone 2.
std::vector<Place> gates(int firstID, int count)
{
    std::vector<Place> places;
    for (int i = 0; i < count; ++i)
        places.push_back({firstID + i, "G" + std::to_string(firstID + i), 22, 1 + i % 2, "G " + std::to_string(firstID + i)});
    return places;
}

const Value Subcategories = coded({{22, "Gate"}, {5, "Cafe"}});
const Value Zones = coded({{1, "Pier A"}, {2, "Pier B"}});

} // namespace

TEST_F(MapDataManagerTest, BothAreasImportAtOnce)
{
    Report departure, arrival;
    manager->parseDataForArea(0, Value(foundation::Array{}), Subcategories, Zones, features(gates(1000, 300)),
                              recordInto(departure));
    manager->parseDataForArea(1, Value(foundation::Array{}), Subcategories, Zones, features(gates(5000, 300)),
                              recordInto(arrival));
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return departure.calls == 1 && arrival.calls == 1; }, 60));
    EXPECT_EQ(departure.mapType, 0);
    EXPECT_EQ(arrival.mapType, 1);
    EXPECT_FALSE(departure.onMainThread || arrival.onMainThread);

    EXPECT_EQ(count("MapPOIItem"), 600u);
    EXPECT_EQ(count("MapSubcategoryItem"), 4u);
    EXPECT_EQ(count("MapZoneItem"), 4u);
    for (int area : {0, 1}) {
        int first = area == 0 ? 1000 : 5000, other = area == 0 ? 5000 : 1000;
        for (int id : {first, first + 299}) {
            auto place = manager->findPoiWithID(id, area);
            ASSERT_TRUE(place) << id;
            EXPECT_EQ(place->subcategory()->mapArea(), area);
            EXPECT_EQ(place->mapZone()->title(), id % 2 == 0 ? "Pier A" : "Pier B");
        }
        EXPECT_EQ(manager->findPoiWithID(other, area), nullptr);
        EXPECT_EQ(manager->findPoiWithGate("G" + std::to_string(first + 7), area)->id(), first + 7);
        EXPECT_EQ(manager->findPoiWithGate("G " + std::to_string(first + 8), area)->id(), first + 8);
        EXPECT_EQ(manager->subcategoriesDictionaryWithMapType(area)->size(), 2u);
    }
}

// The clear comes while the import is queued, after its zones were saved, after its subcategories
// were saved; then the next opening's import of the same area runs.
TEST_F(MapDataManagerTest, AClearOutdatesTheImportsBegunBeforeIt)
{
    struct Moment { const char* name; std::function<bool(MapDataManager&)> reached; };
    const Moment moments[] = {
        {"queued", [](MapDataManager&) { return true; }},
        {"zones saved", [](MapDataManager& m) { return !m.mapZonesDictionaryWithMapType(0)->empty(); }},
        {"subcategories saved", [](MapDataManager& m) { return !m.subcategoriesDictionaryWithMapType(0)->empty(); }},
    };
    for (const Moment& moment : moments) {
        Report outdated, next;
        manager->parseDataForArea(0, Value(foundation::Array{}), Subcategories, coded({{7, "Old zone"}}),
                                  features(gates(1, 200)), recordInto(outdated));
        // The import waits for this thread at each save: let it through one save at a time.
        while (!moment.reached(*manager))
            if (!foundation::RunLoop::main().runPostedTasks())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        manager->clearDB();

        manager->parseDataForArea(0, Value(foundation::Array{}), Subcategories, Zones, features(gates(900, 3)),
                                  recordInto(next));
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return next.calls == 1; }, 30)) << moment.name;
        foundation::RunLoop::main().runUntilIdle();
        EXPECT_EQ(outdated.calls, 0) << moment.name;
        EXPECT_EQ(count("MapPOIItem"), 3u) << moment.name;
        EXPECT_EQ(count("MapZoneItem"), 2u) << moment.name;
        EXPECT_EQ(count("MapSubcategoryItem"), 2u) << moment.name;
        EXPECT_FALSE(manager->mapZonesDictionaryWithMapType(0)->contains(7)) << moment.name;
        EXPECT_EQ(manager->findPoiWithID(1, 0), nullptr) << moment.name;
        EXPECT_EQ(manager->findPoiWithGate("G 1", 0), nullptr) << moment.name << ": an alias of the outdated import";
        EXPECT_EQ(manager->findPoiWithID(900, 0)->mapZone()->title(), "Pier A") << moment.name;
        manager->clearDB();
    }
}

// A large area reaches the file a batch at a time (each save is written on the main thread, which
// must never stall for a frame), and reports after the last batch.
TEST_F(MapDataManagerTest, ALargeAreaIsSavedInBatchesAndReportsAfterTheLast)
{
    testsupport::StoreSaves saves(manager->context());
    std::atomic<std::size_t> savesWhenReported{0};
    std::atomic<int> reports{0};
    manager->parseDataForArea(0, Value(foundation::Array{}), Subcategories, Zones, features(gates(1, 1500)),
                              [&](int) {
                                  savesWhenReported = saves.count();
                                  ++reports;
                              });
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return reports.load() == 1; }, 60));
    foundation::RunLoop::main().runUntilIdle();

    EXPECT_EQ(saves.written("MapPOIItem"), 1500u);
    // A batch ends with the place that fills it, its alias and its subcategory's link.
    EXPECT_LE(saves.largest(), store::SaveBatch::MaxSize + 2);
    EXPECT_GT(saves.count(), 4u) << "written a batch at a time";
    EXPECT_EQ(savesWhenReported.load(), saves.count());
    EXPECT_EQ(manager->findPoiWithGate("G 1500", 0)->id(), 1500);
}

TEST_F(MapDataManagerTest, AManagerGoingAwayMidImportNeverReports)
{
    Report report;
    manager->parseDataForArea(1, Value(foundation::Array{}), Subcategories, Zones, features(gates(1, 50)),
                              recordInto(report));
    manager.reset();
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(report.calls, 0);
}
