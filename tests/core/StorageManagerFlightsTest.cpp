/*
 * Turns single flight elements into records with the StorageManager and checks names, dates,
 * updates and the query by day. Each case starts with two airports and one airline, held in maps
 * by code that the manager takes as its name lists. The clock is set by hand, so day offsets count
 * from a known day. The day queries follow a saveContext after the inserts.
 */
#include "core/StorageManager.h"
#include "tests/core/CoreTestSupport.h"

#include "platform/foundation/Clock.h"
#include "platform/xml/Document.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

namespace {

using coretest::homeTime;

class StorageManagerFlightsTest : public ::testing::Test {
protected:
    testsupport::TempAppDir dir;
    // Offset 0 in the day queries therefore means 16 December 2026, unless a case moves the clock.
    testsupport::ManualClock clock{homeTime(2026, 12, 16, 10, 30)};
    StorageManager& storage = StorageManager::sharedStorageManager();
    store::Context& context = storage.managedObjectContext();
    StorageManager::AirportsByCode airports;
    StorageManager::AirlinesByCode airlines;

    void SetUp() override
    {
        // BGO and TRD are the only codes with a name; others used below, such as XXX, are unknown
        // on purpose.
        addAirport("BGO", "Bergen");
        addAirport("TRD", "Trondheim");
        auto airline = std::dynamic_pointer_cast<Airline>(context.insert("Airline"));
        airline->setCode("NX");
        airline->setName("Nordexpress");
        airlines["NX"] = airline;
    }
    void addAirport(const std::string& code, const std::string& name)
    {
        auto airport = std::dynamic_pointer_cast<Airport>(context.insert("Airport"));
        airport->setCode(code);
        airport->setName(name);
        airports[code] = airport;
    }

    // Supplies the airline, flight number and direction, so a case writes just the children it is
    // about. Cases with several flights in a query pass their own ids.
    static xml::Document element(const std::string& children, const std::string& id = "1")
    {
        std::string xml = "<flight uniqueID=\"" + id + "\"><airline>NX</airline><flight_id>NX1</flight_id>"
                          "<dom_int>D</dom_int><arr_dep>D</arr_dep>" + children + "</flight>";
        return *xml::Document::parse(xml);
    }
    FlightRef insert(const std::string& children, const std::string& id = "1")
    {
        auto document = element(children, id);
        // Dereferenced unchecked: the element must be one that setFlight accepts.
        return *storage.setFlight(document.root(), airports, airlines, &context);
    }
};

TEST_F(StorageManagerFlightsTest, AirportNamesFromTheNameLists)
{
    // An unknown code standing alone gives an empty name, but within a list it stands in for its
    // own name: "XXX,TRD" becomes "XXX, Trondheim".
    struct Case {
        const char* airport;
        const char* expected;
    } cases[] = {
        {"BGO", "Bergen"},
        {"XXX", ""},
        {"BGO,XXX", "Bergen, XXX"},
        {"XXX,TRD", "XXX, Trondheim"},
        {"XXX,YYY", "XXX, YYY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.airport);
        auto flight = insert(std::string("<airport>") + c.airport + "</airport><schedule_time>2026-12-16T10:00:00Z</schedule_time>");
        EXPECT_EQ(flight->airportName(), c.expected);
        EXPECT_EQ(flight->airlineName(), "Nordexpress");
    }
    auto via = insert("<via_airport>BGO,TRD</via_airport><airport>OSL</airport><schedule_time>2026-12-16T10:00:00Z</schedule_time>");
    // The via list takes the place of the airport element, so OSL doesn't appear, and each of its
    // two codes gets a record.
    EXPECT_EQ(via->airport(), "BGO,TRD");
    EXPECT_EQ(via->flightAirport().size(), 2u);
}

TEST_F(StorageManagerFlightsTest, AnUpdateKeepsWhatTheNewerElementLeavesOut)
{
    auto flight = insert("<airport>BGO</airport><gate>12</gate><status code=\"E\" time=\"2026-12-16T10:10:00Z\"/>"
                         "<schedule_time>2026-12-16T10:00:00Z</schedule_time>");
    // The flight keeps its own copy of the name. Renaming the airport here shows whether the
    // update looks the name up again.
    airports["BGO"]->setName("Bergen lufthavn"); // the name list changed since
    auto newer = element("<airport>BGO</airport><schedule_time>2026-12-16T10:05:00Z</schedule_time>");
    ASSERT_TRUE(storage.updateFlight(*flight, newer.root(), airports, airlines, context));
    EXPECT_EQ(flight->gate(), "12");
    EXPECT_EQ(flight->status(), "E");
    EXPECT_EQ(flight->status_time(), foundation::Date::fromTimeIntervalSince1970(1797415800)); // 10:10Z
    EXPECT_EQ(flight->airportName(), "Bergen"); // airport text unchanged: name kept
    // 300 seconds before the status time above, so 10:05Z: the newer schedule was taken.
    EXPECT_EQ(flight->schedule_time(), foundation::Date::fromTimeIntervalSince1970(1797415500));

    // Written out by hand because element() always adds an airline. This one lacks the airline and
    // the airport, and its gate of 99 must not reach the flight when the update is refused.
    auto missingAirline = *xml::Document::parse("<flight uniqueID=\"1\"><flight_id>NX1</flight_id><dom_int>D</dom_int>"
                                                "<arr_dep>D</arr_dep><gate>99</gate><schedule_time>2026-12-16T10:05:00Z</schedule_time></flight>");
    EXPECT_FALSE(storage.updateFlight(*flight, missingAirline.root(), airports, airlines, context));
    EXPECT_EQ(flight->gate(), "12");
}

TEST_F(StorageManagerFlightsTest, TheFlightDateIsTheHomeDay)
{
    auto late = insert("<airport>BGO</airport><schedule_time>2026-12-16T23:30:00Z</schedule_time>");
    // The home zone is ahead of UTC, so 23:30Z on the 16th already belongs to the 17th.
    EXPECT_EQ(late->flight_date(), "20261217");
}

TEST_F(StorageManagerFlightsTest, TheDayQueryAnswersNilOnlyWhenNoFlightExists)
{
    EXPECT_FALSE(storage.getFlights(0, true));
    // Two days ahead, so it makes flights exist without answering for today or tomorrow.
    insert("<airport>BGO</airport><schedule_time>2026-12-18T10:00:00Z</schedule_time>");
    insert("<airport>BGO</airport><schedule_time>2026-12-16T12:00:00Z</schedule_time>", "2");
    insert("<airport>BGO</airport><schedule_time>2026-12-16T08:00:00Z</schedule_time>", "3");
    storage.saveContext();
    auto today = storage.getFlights(0, true);
    ASSERT_TRUE(today);
    ASSERT_EQ(today->size(), 2u);
    // Flight 3 leaves at 08:00Z but was inserted after the 12:00Z one, so the result is ordered by
    // time and not by insertion.
    EXPECT_EQ((*today)[0]->uniqueID(), "3");
    // Flights exist now, so a day without any gives an empty list rather than no value.
    EXPECT_EQ(storage.getFlights(1, true)->size(), 0u);
    EXPECT_EQ(storage.getFlights(0, false)->size(), 0u);
}

// Offsets count calendar days in the home zone: late on the eve of a 23-hour day, "tomorrow" is
// still that short day and the day after is the Monday.
TEST_F(StorageManagerFlightsTest, TheDayKeyIsTheCalendarDayInTheHomeZone)
{
    // Adding 24 hours to 23:30 on the 28th gives 00:30 on the 30th, because the 29th lacks an
    // hour. Counting in seconds would skip the 29th altogether.
    foundation::Clock::set(homeTime(2026, 3, 28, 23, 30));
    insert("<airport>BGO</airport><schedule_time>2026-03-29T10:00:00Z</schedule_time>");
    insert("<airport>BGO</airport><schedule_time>2026-03-30T10:00:00Z</schedule_time>", "2");
    storage.saveContext();
    auto tomorrow = storage.getFlights(1, true);
    auto dayAfter = storage.getFlights(2, true);
    ASSERT_EQ(tomorrow->size(), 1u);
    ASSERT_EQ(dayAfter->size(), 1u);
    EXPECT_EQ((*dayAfter)[0]->uniqueID(), "2");
}

} // namespace
