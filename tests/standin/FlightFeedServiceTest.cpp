#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/URLLoader.h"
#include "standin/Catalogue.h"
#include "standin/FlightFeedService.h"
#include "standin/NameListService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace standin;
using foundation::Date;

namespace {

// The fields stand in the order of the groups in the expression below, since each match fills them
// by position. The time stays text, as the feed wrote it.
struct ReplyFlight {
    std::string uniqueID;
    std::string scheduleTime;
    std::string arrDep;
};

std::vector<ReplyFlight> flightsIn(const std::string& xml)
{
    // The dot does not match a line break, so a flight is found only if everything up to its
    // arr_dep stands on one line. The shortest match keeps one flight from running on into the
    // next.
    static const std::regex flight(
        R"re(<flight uniqueID="([^"]*)">.*?<schedule_time>([^<]*)</schedule_time><arr_dep>([^<]*)</arr_dep>)re");
    std::vector<ReplyFlight> result;
    for (std::sregex_iterator it(xml.begin(), xml.end(), flight), end; it != end; ++it)
        result.push_back({(*it)[1], (*it)[2], (*it)[3]});
    return result;
}

// Repeated codes fall together in the set, which is enough for asking whether a code is listed but
// not for counting entries.
std::set<std::string> codesIn(const std::string& xml)
{
    static const std::regex code(R"re(code="([^"]*)")re");
    std::set<std::string> result;
    for (std::sregex_iterator it(xml.begin(), xml.end(), code), end; it != end; ++it)
        result.insert((*it)[1]);
    return result;
}

class FlightFeedServiceTest : public ::testing::Test {
protected:
    foundation::URLLoadResult get(const std::string& path)
    {
        return foundation::URLLoader::sendSynchronousRequest(foundation::URLRequest(standin.url(path)));
    }

    // Fails the test only when the load itself fails. A reply with an error status still counts as
    // loaded, so tests of such replies use get() and read the status.
    std::string body(const std::string& path)
    {
        auto result = get(path);
        EXPECT_FALSE(result.error) << path;
        return std::string(result.body.begin(), result.body.end());
    }

    testsupport::StandinFixture standin;
};

TEST_F(FlightFeedServiceTest, GeneratedDaysAreStableAcrossOrdinaryAndDaylightSavingDays)
{
    // An ordinary day, then the two days of 2026 on which European clocks change, with 23 and 25
    // hours.
    const HomeDay days[] = {{2026, 12, 16}, {2026, 3, 29}, {2026, 10, 25}};
    for (const auto& day : days) {
        for (char direction : {'D', 'A'}) {
            Date noon = day.at(12, 0);
            auto flights = FlightFeedService::generateDay(day, direction, noon);
            auto again = FlightFeedService::generateDay(day, direction, noon);
            SCOPED_TRACE(day.key() + direction);

            ASSERT_GE(flights.size(), 50u);
            ASSERT_LE(flights.size(), 80u);
            ASSERT_EQ(flights.size(), again.size());
            // Times are built from the clock on the wall, not by adding hours to midnight: on 29
            // March 5:30 comes only four and a half hours after the day begins.
            EXPECT_EQ(flights.front().scheduleTime, day.at(5, 30));
            EXPECT_LE(flights.back().scheduleTime, day.at(23, 45));
            std::set<std::string> ids;
            for (size_t i = 0; i < flights.size(); ++i) {
                EXPECT_EQ(flights[i].uniqueID, again[i].uniqueID);
                EXPECT_EQ(flights[i].scheduleTime, again[i].scheduleTime);
                EXPECT_EQ(flights[i].arrDep, std::string(1, direction));
                EXPECT_EQ(HomeDay::containing(flights[i].scheduleTime), day);
                // Departures must have a gate and arrivals must not, checked in one comparison.
                EXPECT_EQ(!flights[i].gate.empty(), direction == 'D');
                // Two flights may share a time, so the order is checked as not falling instead of
                // rising.
                if (i > 0) {
                    EXPECT_LE(flights[i - 1].scheduleTime, flights[i].scheduleTime);
                }
                ids.insert(flights[i].uniqueID);
            }
            EXPECT_EQ(ids.size(), flights.size());
        }
    }
    // The fourth argument asks for a fixed number of flights, far beyond the 50 to 80 of a usual
    // day.
    EXPECT_EQ(FlightFeedService::generateDay({2026, 12, 16}, 'D', Date(), 1500).size(), 1500u);
}

TEST_F(FlightFeedServiceTest, WindowFollowsTimeFromAndTimeToAroundTheClock)
{
    const HomeDay today{2026, 12, 16};
    // At 22:30 the window from two hours back to nine hours ahead runs from 20:30 to 7:30 the next
    // morning, so the reply has to draw on two days.
    testsupport::ManualClock clock(today.at(22, 30));
    Date from = clock.now().addingTimeInterval(-2 * 3600.0);
    Date to = clock.now().addingTimeInterval(9 * 3600.0);

    auto flights = flightsIn(body("/feed/XmlFeed.asp?TimeFrom=2&TimeTo=9&airport=QXA&direction=A"));

    size_t expected = 0;
    for (const auto& day : {today, today.adding(1)}) {
        for (const auto& flight : FlightFeedService::generateDay(day, 'A', clock.now())) {
            // Both ends of the window belong to it, and flights of either day count.
            if (from <= flight.scheduleTime && flight.scheduleTime <= to)
                ++expected;
        }
    }
    ASSERT_EQ(flights.size(), expected);
    std::set<std::string> days;
    for (const auto& flight : flights) {
        EXPECT_EQ(flight.arrDep, "A");
        // Compared as text, which gives the order in time because both sides are written in the
        // same form.
        EXPECT_GE(flight.scheduleTime, FlightFeedService::isoTime(from));
        EXPECT_LE(flight.scheduleTime, FlightFeedService::isoTime(to));
        // Generated ids begin with their day in eight digits. Finding both days proves that the
        // window really went past midnight.
        days.insert(flight.uniqueID.substr(0, 8));
    }
    EXPECT_EQ(days, (std::set<std::string>{"20261216", "20261217"}));
}

TEST_F(FlightFeedServiceTest, TestsShapeTheFeed)
{
    const HomeDay today{2026, 12, 16};
    testsupport::ManualClock clock(today.at(10, 0));
    auto& feed = standin.server().service<FlightFeedService>();
    FeedFlight departure;
    departure.uniqueID = "1";
    departure.airline = "4F";
    departure.flightId = "4F100";
    departure.domInt = "D";
    departure.arrDep = "D";
    departure.airport = "OSL";
    departure.scheduleTime = today.at(11, 0);
    // The arrival differs from the departure only in its id and direction, so nothing but the
    // direction asked for can keep it out of the reply.
    FeedFlight arrival = departure;
    arrival.uniqueID = "2";
    arrival.arrDep = "A";
    feed.setFlights(today, {departure, arrival});
    // From 10:00 this reaches back to midnight and forward to 23:00, which takes in the flight at
    // 11:00.
    const std::string query = "/feed/XmlFeed.asp?TimeFrom=10&TimeTo=13&airport=QXA&direction=D";

    // All three replies are fetched before any is checked, each under its own state: the shaped
    // day, the empty airport, which wins over the flights still set, and the generated day after
    // the reset.
    auto shaped = flightsIn(body(query));
    feed.setEmptyAirport(true);
    auto empty = body(query);
    standin.server().reset();
    auto generated = flightsIn(body(query));

    ASSERT_EQ(shaped.size(), 1u);
    EXPECT_EQ(shaped[0].uniqueID, "1");
    EXPECT_EQ(shaped[0].scheduleTime, FlightFeedService::isoTime(today.at(11, 0)));
    EXPECT_NE(empty.find("<airport name=\"QXA\"/>"), std::string::npos);
    EXPECT_TRUE(flightsIn(empty).empty());
    EXPECT_GT(generated.size(), 10u);
}

TEST_F(FlightFeedServiceTest, NameListsCoverEveryCodeTheFeedUses)
{
    auto airports = codesIn(body(NameListService::AirportsPath));
    auto airlines = codesIn(body(NameListService::AirlinesPath));
    for (char direction : {'D', 'A'}) {
        for (const auto& flight : FlightFeedService::generateDay({2026, 12, 16}, direction, Date())) {
            EXPECT_TRUE(airports.contains(flight.airport)) << flight.airport;
            EXPECT_TRUE(airlines.contains(flight.airline)) << flight.airline;
            // A stopover field holds two codes of three letters with one character between them,
            // so the second starts at position 4. An empty field means a direct flight and is
            // skipped.
            if (!flight.viaAirport.empty()) {
                EXPECT_TRUE(airports.contains(flight.viaAirport.substr(0, 3))) << flight.viaAirport;
                EXPECT_TRUE(airports.contains(flight.viaAirport.substr(4))) << flight.viaAirport;
            }
        }
    }
    EXPECT_GT(airports.size(), Catalogue::airports().size());

    auto& names = standin.server().service<NameListService>();
    // An empty list must still give a complete document, with its opening and closing element and
    // nothing between them.
    names.setEntries(NameListService::List::Airports, std::vector<NameEntry>{});
    // The ampersand in the name has to arrive escaped, or the reply would not be well-formed XML.
    names.setEntries(NameListService::List::Airlines, std::vector<NameEntry>{{"ZZ", "A & B"}});
    // With this switch on the airlines come inside an element called names, as the expected text
    // below shows.
    names.setWithoutRoot(NameListService::List::Airlines, true);
    // One entry to a line, as the operator's server writes its lists.
    EXPECT_EQ(body(NameListService::AirportsPath), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<airportNames>\n</airportNames>\n");
    EXPECT_EQ(body(NameListService::AirlinesPath),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<names>\n  <airlineName code=\"ZZ\" name=\"A &amp; B\"/>\n</names>\n");
}

TEST_F(FlightFeedServiceTest, FaultSwitchesBreakRepliesPerPath)
{
    const std::string path = NameListService::AirlinesPath;
    // Fetched before any fault is set, as the measure for the broken replies and for the recovery
    // at the end.
    const std::string normal = body(path);
    struct Case {
        const char* name;
        Fault fault;
        long status; // 0: the load fails
    };
    const Case cases[] = {
        {"server error", {.serverError = true}, 500},
        {"malformed body", {.malformedBody = true}, 200},
        {"truncated body", {.truncatedBody = true}, 200},
        {"refused login", {.refusedLogin = true}, 401},
        {"offline", {.offline = true}, 0},
    };
    for (const auto& c : cases) {
        // Each fault takes the place of the one before it on this path, so the cases need no
        // clearing in between.
        standin.server().faults().set(path, c.fault);
        auto result = get(path);
        std::string text(result.body.begin(), result.body.end());
        SCOPED_TRACE(c.name);
        if (c.status == 0) {
            EXPECT_TRUE(result.error);
            continue;
        }
        ASSERT_FALSE(result.error);
        EXPECT_EQ(result.response->statusCode(), c.status);
        EXPECT_NE(text, normal);
        // Only the server error and the cut-off list still begin like XML. Only the cut-off one is
        // a beginning of the normal text, and as it also differs from that text, it must be
        // shorter. The others cannot be empty, since an empty text would count as a beginning too.
        EXPECT_EQ(text.starts_with("<?xml"), c.fault.serverError || c.fault.truncatedBody);
        EXPECT_EQ(normal.starts_with(text), c.fault.truncatedBody);
    }
    standin.server().faults().clear(path);
    EXPECT_EQ(body(path), normal);
    // Other paths were never affected.
    EXPECT_EQ(get(NameListService::AirportsPath).response->statusCode(), 200);

    // The reply is held back for 5 seconds while the request gives up after 0.2, so the load ends
    // in an error without the test waiting for the whole delay.
    standin.server().faults().set(path, {.delayMs = 5000});
    auto slow = foundation::URLLoader::sendSynchronousRequest(foundation::URLRequest(standin.url(path), 0.2));
    ASSERT_TRUE(slow.error);
}

TEST_F(FlightFeedServiceTest, ControlPathSwitchesFaultsOfARunningProgram)
{
    auto post = [&](const std::string& path, const std::string& json) {
        foundation::URLRequest request(standin.url(path));
        request.setHTTPMethod("POST");
        request.setHeader("Content-Type", "application/json");
        request.setHTTPBody(foundation::Bytes(json.begin(), json.end()));
        return foundation::URLLoader::sendSynchronousRequest(request).response->statusCode();
    };
    const std::string feed = "/feed/XmlFeed.asp?TimeFrom=1&TimeTo=2&airport=QXA&direction=D";

    // The star covers every path, so the feed breaks although it is not named.
    EXPECT_EQ(post("/_control/fault", R"({"path": "*", "serverError": true})"), 200);
    EXPECT_EQ(get(feed).response->statusCode(), 500);
    // Values of the wrong type, a number as path and a word as delay, are refused with 400.
    EXPECT_EQ(post("/_control/fault", R"({"path": 7})"), 400);
    EXPECT_EQ(post("/_control/fault", R"({"path": "*", "delayMs": "soon"})"), 400);
    // Only the reset lifts the server error set above; without it the last request would still get
    // 500.
    EXPECT_EQ(post("/_control/reset", ""), 200);
    EXPECT_EQ(get(feed).response->statusCode(), 200);
}

} // namespace
