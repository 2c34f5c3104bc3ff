#pragma once
// Shared fixture of the map store tests: a manager over a store file in a temporary folder (the
// test's thread is the main thread, serving the imports' saves), features and coded values built
// the way the map services send them, imports waited for, and the log captured.

#include "map/MapDataManager.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mapstoretest {

using foundation::Value;

// A place as the places layer sends it, in English; nulls are sent as nulls. The Norwegian name
// is always there too, so a test sees which language was read.
struct Place {
    Value poiID;
    Value name;
    Value subcategory = {};
    Value zone = {};
    Value alias = {};
    Value infoID = {};
};

inline map::FeatureRef feature(const Place& place)
{
    foundation::Dictionary attributes{
        {"POIID", place.poiID},          {"NAVN_ENGELSK", place.name},          {"NAVN_NORSK", "norsk navn"},
        {"SUB_KATEGORI_ENGELSK", place.subcategory}, {"OMRADE_ENGELSK", place.zone},
        {"ALIAS_LISTE_ENGELSK", place.alias}, {"INFOID_ENGELSK", place.infoID},
    };
    return std::make_shared<const map::Feature>(Value(std::move(attributes)), map::Point{2108, 12930});
}

inline std::vector<map::FeatureRef> features(const std::vector<Place>& places)
{
    std::vector<map::FeatureRef> list;
    for (const auto& place : places)
        list.push_back(feature(place));
    return list;
}

// A coded-value domain: {"code", "name"} pairs.
inline Value coded(std::vector<std::pair<Value, Value>> pairs)
{
    foundation::Array list;
    for (auto& [code, name] : pairs)
        list.emplace_back(foundation::Dictionary{{"code", std::move(code)}, {"name", std::move(name)}});
    return Value(std::move(list));
}

using testsupport::LogCapture;

class MapDataManagerTest : public ::testing::Test {
protected:
    MapDataManagerTest() { foundation::RunLoop::main(); } // the test's thread is the main thread

    std::filesystem::path storeFile() const { return dir.path() / MapDataManager::StoreFileName; }

    // What an import's completion reported.
    struct Report {
        std::atomic<int> calls{0};
        std::atomic<int> mapType{-1};
        std::atomic<bool> onMainThread{false};
    };

    MapDataManager::CompletionBlock recordInto(Report& report)
    {
        return [&report](int mapType) {
            report.mapType = mapType;
            report.onMainThread = foundation::RunLoop::isMainThread();
            ++report.calls;
        };
    }

    // Imports one area as the map view does (no categories) and waits for its report.
    void import(int mapType, Value subcategories, Value zones, const std::vector<Place>& places)
    {
        Report report;
        manager->parseDataForArea(mapType, Value(foundation::Array{}), std::move(subcategories), std::move(zones),
                                  features(places), recordInto(report));
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return report.calls.load() == 1; }, 30));
        EXPECT_EQ(report.mapType, mapType);
        EXPECT_FALSE(report.onMainThread);
    }

    std::size_t count(const char* entity) { return manager->context().count(entity).value_or(9999); }

    testsupport::TempAppDir dir;
    std::unique_ptr<MapDataManager> manager = std::make_unique<MapDataManager>(storeFile(), "ENGELSK");
};

} // namespace mapstoretest
