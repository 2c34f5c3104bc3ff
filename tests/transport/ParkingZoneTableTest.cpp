/*
 * Turns rows of a price list into zone prices and checks both the table in memory and the records
 * kept in the store. A row's area text picks the zone, its amounts gain the suffix ",-", and the
 * zone is then stored under its name. A later table with no list of its own reads those records
 * back as its fallback. All cases share one store for the whole process, so the kept prices are
 * cleared before each fixture case. Phone and tablet prices are kept in separate records, reached
 * through different calls.
 */
#include "transport/ParkingZoneTable.h"

#include "core/StorageManager.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Prices = std::array<std::string, 5>;

// Gathers the prices in rising order of duration, so that one comparison covers all five and a
// swapped pair shows up.
Prices pricesOf(const ParkingInfoPoint& zone)
{
    return {zone.mPerHour, zone.mPerDay, zone.mPerWeek, zone.mPerTwoWeek, zone.mPerThreeWeek};
}

// A missing price is a bare dash, without the ",-" that follows an amount.
const Prices NoPrices{"-", "-", "-", "-", "-"};

// Only the hour price varies. The other four are fixed at 150, 700, 1200 and 1600, so an expected
// row differs from another in its first value alone.
ParkingReplyRow priceRow(std::string area, std::string hour)
{
    return {{"Omraade", std::move(area)}, {"En_time", hour},     {"Per_dogn", "150"},
            {"En_uke", "700"},            {"To_uker", "1200"}, {"Tre_uker", "1600"}};
}

class ParkingZoneTableTest : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration, so the temporary folder exists before
    // the store is first asked for.
    testsupport::TempAppDir dir;
    StorageManager& storage = StorageManager::sharedStorageManager();

    // The store is opened once per process; start each case without kept prices.
    void SetUp() override
    {
        storage.clearParkingZonesiPhone();
        storage.clearParkingZones();
    }
    // Counts the phone's records only; a store that returns no list counts as zero.
    std::size_t storedCount() { return storage.getParkingZonesDetailsiPhone().value_or(std::vector<store::ObjectRef>{}).size(); }
};

// Needs no fixture, as both rules work on the text alone and touch no store.
TEST(ParkingZoneRules, AreaAndStoredNamesMapOntoZones)
{
    struct Case {
        std::string_view text;
        std::size_t area;   // as an "Omraade" text
        std::size_t stored; // as a kept zone name
    } cases[] = {
        {"P10 Parkeringshus", 10, 10}, // "P1 " needs its blank, so P10 stays P10
        {"P1 Garasje", 1, 1},
        {"P11 Parkeringshus", 11, 11},
        {"P50", 5, 5},                 // "P5" has no blank: it occurs inside P50
        {"P7Langtid", 7, 7},
        {"P2", 0, 2},                  // the list's "P2 " needs its blank
        {"Langtid", 0, 0},
        {"", 0, 0},
        {"P3 og P4 ", 4, 4},           // the last pattern found decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ParkingZoneTable::zoneForArea(c.text), c.area);
        EXPECT_EQ(ParkingZoneTable::zoneForStoredName(c.text), c.stored);
    }
}

TEST_F(ParkingZoneTableTest, BuildsThirteenPositionsWithoutPrices)
{
    ParkingZoneTable table;
    const auto& zones = table.details();
    ASSERT_EQ(zones.size(), ParkingZoneTable::PositionCount);
    // Positions 8 and 9 are empty fillers that keep the index equal to the zone number from 0 to
    // 11; position 12 is the short-term zone, which has a name instead of a number.
    const std::array<std::string, 13> titles{"P0", "P1", "P2", "P3", "P4", "P5",  "P6",
                                             "P7", "",   "",   "P10", "P11", "Short-term parking"};
    for (std::size_t position = 0; position < zones.size(); ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(zones[position].mTitle, titles[position]);
        EXPECT_EQ(pricesOf(zones[position]), NoPrices);
    }
    EXPECT_EQ(zones[0].mPlace, "Outdoor parking");
    EXPECT_EQ(zones[0].mDistance, "Shuttle bus to the terminal");
    EXPECT_EQ(zones[1].mDistance, "500 m walk to the terminal");
    EXPECT_EQ(zones[10].mPlace, "Parking garage");
    EXPECT_EQ(zones[10].mDistance, "50 m walk to the terminal");
    EXPECT_EQ(zones[11].mDistance, "400 m walk to the terminal");
    EXPECT_EQ(zones[12].mDistance, "");
    EXPECT_EQ(zones[8].mPlace, "");
}

TEST_F(ParkingZoneTableTest, PriceListPricesAndStoresZonesByArea)
{
    ParkingZoneTable table;
    EXPECT_EQ(pricesOf(table.zone(2)), NoPrices);
    ParkingReplyRows rows{
        priceRow("P0 Ekspress", "30"),
        priceRow("P2 Ute", "20"),
        priceRow("P10 Hus", "60"),
        {{"En_time", "999"}, {"Per_dogn", "999"}},         // no area: would overwrite P0
        priceRow("Ukjent", "35"),                          // no pattern: P0's own row
        {{"Omraade", "P11 Hus"}, {"En_time", "70"}},       // four prices missing
        priceRow("Korttidsparkering", "45"),               // short-term is never in the list
    };
    // Six of the seven rows count: the one without an area is skipped, while rows whose area
    // matches no pattern still count, for zone 0.
    EXPECT_EQ(table.applyPriceList(rows), 6u);

    EXPECT_EQ(pricesOf(table.zone(2)), (Prices{"20,-", "150,-", "700,-", "1200,-", "1600,-"}));
    EXPECT_EQ(table.zone(10).mPerHour, "60,-");
    EXPECT_EQ(table.zone(1).mPerHour, "-") << "P10 must not price P1";
    // Three rows land on zone 0 in turn, with 30, 35 and 45, and each overwrites the one before.
    EXPECT_EQ(table.zone(0).mPerHour, "45,-") << "the last row without a pattern wins; the arealess row never lands";
    EXPECT_EQ(pricesOf(table.zone(11)), (Prices{"70,-", "-", "-", "-", "-"}));
    EXPECT_EQ(pricesOf(table.zone(ParkingZoneTable::ShortTermPosition)), NoPrices);

    // Six rows were applied but three of them share zone 0, so four records remain: a zone is
    // updated in place and not added again.
    EXPECT_EQ(storedCount(), 4u) << "P0, P2, P10, P11";
    EXPECT_FALSE(storage.getParkingZoneDetailsByNameiPhone("Short-term parking"));
    auto p11 = storage.getParkingZoneDetailsByNameiPhone("P11");
    ASSERT_TRUE(p11);
    // A price missing from the row is stored as the dash itself, so the fallback can show the
    // record without a special case.
    EXPECT_EQ(p11->value("pricePer1Week"), foundation::Value("-"));
    EXPECT_EQ(p11->value("pType"), foundation::Value("Parking garage"));
    EXPECT_EQ(p11->value("pAccess"), foundation::Value("400 m walk to the terminal"));

    EXPECT_EQ(table.applyPriceList({}), 0u);
    EXPECT_EQ(table.zone(2).mPerHour, "20,-") << "an empty list keeps the prices";
}

TEST_F(ParkingZoneTableTest, FallbackShowsKeptPricesOrKeepsDashes)
{
    // With nothing kept, the fallback must leave the dashes as they were built.
    ParkingZoneTable empty;
    empty.applyStoredFallback();
    for (const auto& zone : empty.details())
        EXPECT_EQ(pricesOf(zone), NoPrices) << zone.mTitle;

    ParkingZoneTable earlier;
    earlier.applyPriceList({priceRow("P10 Hus", "60"), priceRow("P1 Garasje", "50")});

    // A separate table, so its prices can have come only through the store. They are kept with
    // their suffix, and zones without a record stay at their dashes.
    ParkingZoneTable later;
    later.applyStoredFallback();
    EXPECT_EQ(pricesOf(later.zone(10)), (Prices{"60,-", "150,-", "700,-", "1200,-", "1600,-"}));
    EXPECT_EQ(later.zone(1).mPerHour, "50,-");
    EXPECT_EQ(later.zone(1).mDistance, "500 m walk to the terminal");
    EXPECT_EQ(pricesOf(later.zone(0)), NoPrices);
    EXPECT_EQ(pricesOf(later.zone(11)), NoPrices);
    EXPECT_EQ(storedCount(), 2u) << "the fallback stores nothing";
}

TEST_F(ParkingZoneTableTest, TabletStoreKeepsItsOwnRecords)
{
    ParkingZoneTable table(ParkingZoneTable::Store::tablet());
    table.applyPriceList({priceRow("P3 Ute", "25"), priceRow("P11 Hus", "70")});
    EXPECT_EQ(storedCount(), 0u);
    // The tablet's store takes P3 but keeps no P11 record, unlike the phone's, where P11 is
    // stored.
    EXPECT_FALSE(storage.getParkingZoneDetailsByName("P11"));
    auto p3 = storage.getParkingZoneDetailsByName("P3");
    ASSERT_TRUE(p3);
    EXPECT_EQ(p3->value("pricePer3Weeks"), foundation::Value("1600,-"));

    // The fallback has to be given the tablet store as well; the phone's records are empty here
    // and would yield only dashes.
    ParkingZoneTable later(ParkingZoneTable::Store::tablet());
    later.applyStoredFallback();
    EXPECT_EQ(later.zone(3).mPerHour, "25,-");
}

} // namespace
