/*
 * Tests how StorageManager keeps tracked flights: the clean-up made while the list is read, adding
 * and refreshing from a board record, adding a future flight by number, filling it from feed XML
 * and copying status from the board. Records enter either straight through the managed context or
 * through the storage calls, and are then checked through lookups, entity counts and the analytics
 * log. The manager is a shared object, so the fixture sets up a temporary directory and a manual
 * clock before fetching it. Removal depends on record age, measured here against that clock.
 */
#include "core/StorageManager.h"
#include "tests/core/CoreTestSupport.h"

#include "core/CoreDataUtils.h"
#include "platform/services/Analytics.h"
#include "platform/xml/Document.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace {

using coretest::homeTime;

// Members are built in declaration order, so dir and clock must stay above storage: both then
// exist before the shared manager and its context are fetched. context is a reference obtained
// from the manager, not a store of its own.
class MyFlightStorageTest : public ::testing::Test {
protected:
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{homeTime(2026, 12, 16, 10, 30)};
    StorageManager& storage = StorageManager::sharedStorageManager();
    store::Context& context = storage.managedObjectContext();

    // Bypasses setMyFlight, so a test can set up states that call might not produce. The date is
    // the clock's starting day, and the record stays unsaved until the caller saves the context.
    MyFlightRef insert(const std::string& number, const std::string& direction)
    {
        auto flight = std::dynamic_pointer_cast<MyFlight>(context.insert("MyFlight"));
        flight->setFlight_id(number);
        flight->setArr_dep(direction);
        flight->setFlight_date("20261216");
        return flight;
    }
    std::size_t count(const char* entity) { return CoreDataUtils::countForEntityNamed(entity, context); }

    // The analytics events written so far, as "NAME" or "NAME DIRECTION".
    std::vector<std::string> events()
    {
        // The log holds one JSON object per line. A log that does not exist yet gives an empty
        // list, while a malformed line makes parse throw and fails the test. An event without
        // parameters is fine: the lookup yields null, which contains nothing.
        std::vector<std::string> found;
        std::ifstream in(services::Analytics::logFile());
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line);
            std::string text = event["event"];
            if (event["parameters"].contains("DIRECTION"))
                text += " " + event["parameters"]["DIRECTION"].get<std::string>();
            found.push_back(text);
        }
        return found;
    }
};

// Departures go once they are 10 minutes old and arrivals once they are 120, both limits
// inclusive: D1 at 599 seconds stays, D2 at 600 goes. The age counts from the status time, with
// the schedule time as fallback, so D1 stays although its schedule is an hour old. Without either
// time, as in D6, nothing is removed.
TEST_F(MyFlightStorageTest, FinishedFlightsAreRemovedWhenTheListIsRead)
{
    EXPECT_FALSE(storage.getMyFlights()) << "no tracked flight at all";

    const foundation::Date now = clock.now();
    const double minute = 60;
    struct Case {
        const char* number;
        const char* direction;
        // The gate status decides for direction D and the belt status for A; the general status
        // counts only when that one is unset. D4 therefore stays: its gate status "B" outweighs
        // status "D". X1 has another direction and stays whatever its codes say.
        const char* gateStatus;
        const char* beltStatus;
        const char* status;
        // An absent value leaves the time unset on the record, which is different from 0, meaning
        // right now.
        std::optional<double> statusTimeAgo; // seconds
        std::optional<double> scheduleAgo;
        bool removed;
    } cases[] = {
        {"D1", "D", "C", "", "", 10 * minute - 1, 60 * minute, false},
        {"D2", "D", "C", "", "", 10 * minute, std::nullopt, true},
        {"D3", "D", "", "", "D", 10 * minute, std::nullopt, true},
        {"D4", "D", "B", "", "D", 60 * minute, std::nullopt, false},
        {"D5", "D", "", "", "E", 60 * minute, std::nullopt, false},
        {"D6", "D", "C", "", "", std::nullopt, std::nullopt, false},
        {"D7", "D", "C", "", "", std::nullopt, 10 * minute, true},
        {"A1", "A", "", "C", "", 120 * minute - 1, std::nullopt, false},
        {"A2", "A", "", "C", "", 120 * minute, std::nullopt, true},
        {"A3", "A", "", "C", "", std::nullopt, 120 * minute, true},
        {"A4", "A", "", "X", "A", 600 * minute, std::nullopt, false},
        {"A5", "A", "", "", "A", 120 * minute, std::nullopt, true},
        {"X1", "X", "C", "C", "D", 6000 * minute, std::nullopt, false},
    };
    std::set<std::string> expected;
    for (const Case& c : cases) {
        auto flight = insert(c.number, c.direction);
        // Looks at the first character, so an empty string skips the setter and the field stays
        // unset, as the fallback cases need.
        if (*c.gateStatus)
            flight->setGate_status(c.gateStatus);
        if (*c.beltStatus)
            flight->setBelt_status(c.beltStatus);
        flight->setStatus(c.status);
        if (c.statusTimeAgo)
            flight->setStatus_time(now.addingTimeInterval(-*c.statusTimeAgo));
        if (c.scheduleAgo)
            flight->setSchedule_time(now.addingTimeInterval(-*c.scheduleAgo));
        if (!c.removed)
            expected.insert(c.number);
    }
    storage.saveContext();

    auto running = storage.getMyFlights();
    ASSERT_TRUE(running);
    std::set<std::string> kept;
    for (const auto& flight : *running)
        kept.insert(flight->flight_id());
    EXPECT_EQ(kept, expected);
    // Counting the stored records shows that the others were deleted, not just left out of the
    // answer.
    EXPECT_EQ(count("MyFlight"), expected.size());

    // A day later D1 and A1 are past their limits too. The other five stay at any age, since their
    // codes, direction or lack of a time rule removal out.
    clock.advance(24 * 3600.0);
    for (const char* number : {"D1", "A1"})
        expected.erase(number);
    auto later = storage.getMyFlights();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->size(), expected.size());
}

TEST_F(MyFlightStorageTest, TrackingABoardFlightTwiceKeepsOneRefreshedRecord)
{
    auto airport = std::dynamic_pointer_cast<Airport>(context.insert("Airport"));
    airport->setCode("BGO");
    auto board = std::dynamic_pointer_cast<Flight>(context.insert("Flight"));
    board->setUniqueID("77");
    board->setFlight_id("NX7");
    board->setArr_dep("D");
    board->setAirport("BGO");
    board->setGate("12");
    board->setSchedule_time(homeTime(2026, 12, 16, 12));
    board->setFlight_date("20261216");
    board->addFlightAirport(airport);
    storage.saveContext();

    storage.setMyFlight(*board);
    auto tracked = storage.hasInMyFlights("NX7", "20261216", true);
    ASSERT_TRUE(tracked);
    // The reference is set between the two calls and the board has no such value, so finding it
    // afterwards proves that the second call updated the record instead of replacing it.
    tracked->setReference("ABC123");
    board->setGate("14");
    storage.setMyFlight(*board);

    EXPECT_EQ(count("MyFlight"), 1u);
    // tracked was fetched before the second call, so seeing gate 14 through it shows that the same
    // object was changed.
    EXPECT_EQ(tracked->gate(), "14");
    EXPECT_EQ(tracked->uniqueID(), "77");
    EXPECT_EQ(tracked->reference(), "ABC123");
    ASSERT_EQ(tracked->myFlightAirport().size(), 1u);
    EXPECT_EQ(tracked->myFlightAirport()[0]->code(), "BGO");
    EXPECT_FALSE(storage.hasInMyFlights("NX7", "20261216", false));
    // A refresh logs the event again, even though no record is added.
    EXPECT_EQ(events(), (std::vector<std::string>{"MY_FLIGHT_ADDED DEPARTURE", "MY_FLIGHT_ADDED DEPARTURE"}));

    storage.removeMyFlight(tracked);
    EXPECT_EQ(count("MyFlight"), 0u);
    // Removing the tracked flight must leave the board's own record alone.
    EXPECT_EQ(count("Flight"), 1u);
}

TEST_F(MyFlightStorageTest, AFutureFlightIsAddedOnceAndFilledByItsFirstFeedRefresh)
{
    const foundation::Date date = homeTime(2026, 12, 30, 0, 30);
    EXPECT_TRUE(storage.setMyFlight(date, "NX9", false));
    // A repeat with the same date, number and direction is refused and logs nothing. The opposite
    // direction counts as a separate flight, so the next call succeeds.
    EXPECT_FALSE(storage.setMyFlight(date, "NX9", false));
    EXPECT_TRUE(storage.setMyFlight(date, "NX9", true));
    EXPECT_EQ(events(), (std::vector<std::string>{"MY_FLIGHT_ADDED ARRIVAL", "FUTURE_FLIGHT_ADDED",
                                                  "MY_FLIGHT_ADDED DEPARTURE", "FUTURE_FLIGHT_ADDED"}));
    auto future = storage.hasInMyFlights("NX9", "20261230", false);
    ASSERT_TRUE(future);
    // Stands in for the airport until a feed element supplies the real one.
    EXPECT_EQ(future->airport(), "futureflight");

    // The schedule time is still 29 December in UTC, yet the element must match the record kept
    // under 20261230. The day therefore has to be taken in home time; a UTC day would miss the
    // record.
    auto element = xml::Document::parse(
        "<flight uniqueID=\"9\"><airline>NX</airline><flight_id>NX9</flight_id><dom_int>D</dom_int>"
        "<arr_dep>A</arr_dep><airport>TRD</airport><belt>3</belt>"
        "<schedule_time>2026-12-29T23:30:00Z</schedule_time><status code=\"E\" time=\"2026-12-29T23:50:00Z\"/></flight>");
    auto written = storage.setMyFlightFromXml(element->root(), false);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, future);
    EXPECT_EQ(future->arr_dep(), "A");
    EXPECT_EQ(future->airport(), "TRD");
    EXPECT_EQ(future->belt(), "3");
    EXPECT_EQ(future->status(), "E");
    EXPECT_EQ(future->uniqueID(), "9");
    EXPECT_EQ(count("MyFlight"), 2u);

    // Neither another direction nor an element missing a required child is stored.
    EXPECT_FALSE(storage.setMyFlightFromXml(element->root(), true));
    // Airline, dom_int, airport, belt and status are all absent, so this case does not tell which
    // of them caused the refusal.
    auto broken = xml::Document::parse("<flight uniqueID=\"10\"><flight_id>NX10</flight_id><arr_dep>A</arr_dep>"
                                       "<schedule_time>2026-12-29T23:30:00Z</schedule_time></flight>");
    EXPECT_FALSE(storage.setMyFlightFromXml(broken->root(), false));
    EXPECT_EQ(count("MyFlight"), 2u);
}

// The board record has no flight number or direction, so the shared uniqueID "5" is what links the
// two. Gate 22 must not replace 12.
TEST_F(MyFlightStorageTest, UpdatingCopiesTheBoardsStatusOnly)
{
    auto board = std::dynamic_pointer_cast<Flight>(context.insert("Flight"));
    board->setUniqueID("5");
    board->setStatus("E");
    board->setGate("22");
    auto tracked = insert("NX5", "D");
    tracked->setUniqueID("5");
    tracked->setGate("12");
    tracked->setSchedule_time(homeTime(2026, 12, 16, 12));
    storage.saveContext();

    storage.updateMyFlights();
    EXPECT_EQ(tracked->status(), "E");
    EXPECT_EQ(tracked->gate(), "12");
    // The update has to save its own changes, because the test does not save after it.
    EXPECT_FALSE(context.hasChanges());
}

} // namespace
