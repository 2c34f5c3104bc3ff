#include "platform/foundation/URLLoader.h"
#include "standin/FlightFeedService.h"
#include "standin/FlightInfoFeedService.h"
#include "standin/HomeDay.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using namespace standin;

namespace {

FeedFlight flight(std::string uniqueID, std::string number, std::string arrDep, foundation::Date scheduled)
{
    FeedFlight result;
    result.uniqueID = std::move(uniqueID);
    result.airline = "NX";
    result.flightId = std::move(number);
    result.domInt = "D";
    result.arrDep = std::move(arrDep);
    result.airport = "BGO";
    result.scheduleTime = scheduled;
    return result;
}

std::vector<std::string> uniqueIDsIn(const std::string& xml)
{
    // The `>` must follow the id directly, so a flight element with a further attribute would not
    // match.
    static const std::regex id(R"re(<flight uniqueID="([^"]*)">)re");
    std::vector<std::string> result;
    for (std::sregex_iterator it(xml.begin(), xml.end(), id), end; it != end; ++it)
        result.push_back((*it)[1]);
    return result;
}

class FlightInfoFeedServiceTest : public ::testing::Test {
protected:
    std::string body(const std::string& path)
    {
        auto result = foundation::URLLoader::sendSynchronousRequest(foundation::URLRequest(standin.url(path)));
        EXPECT_FALSE(result.error) << path;
        return std::string(result.body.begin(), result.body.end());
    }

    testsupport::StandinFixture standin;
    testsupport::ManualClock clock{HomeDay{2026, 12, 16}.at(10, 30)};
};

// The day asked for is a UTC day: in winter a departure at 00:30 home time belongs to the day before.
TEST_F(FlightInfoFeedServiceTest, FlightsAreFoundByNumberUTCDayAndDirection)
{
    const HomeDay today{2026, 12, 16};
    auto& feed = standin.server().service<FlightFeedService>();
    feed.setFlights(today, {flight("arrival", "NX30", "A", today.at(12, 0)), flight("other", "NX31", "D", today.at(9, 0))});
    // "night" is stored under home day 17 December, but 00:30 there is 23:30 UTC on the 16th, so
    // the query for the 16th must find it.
    feed.setFlights(today.adding(1), {flight("night", "NX30", "D", today.adding(1).at(0, 30)),
                                      flight("morning", "NX30", "D", today.adding(1).at(10, 0))});
    struct Case {
        std::string query;
        std::vector<std::string> found;
    };
    const std::string path = std::string(FlightInfoFeedService::Path) + "?airport=QXA&flightID=NX30";
    // Leaving out the direction means arrivals: the third case gives "arrival" alone, though
    // "night" falls on the same UTC day. Leaving out the date searches both days, and an
    // unreadable date finds nothing instead of being ignored.
    for (const Case& query : {
             Case{"&ScheduleDate=2026-12-16T00:00:00&direction=D", {"night"}},
             Case{"&ScheduleDate=2026-12-17T00:00:00&direction=D", {"morning"}},
             Case{"&ScheduleDate=2026-12-16T00:00:00", {"arrival"}},
             Case{"&direction=D", {"night", "morning"}},
             Case{"&ScheduleDate=16.12.2026&direction=D", {}},
         }) {
        SCOPED_TRACE(query.query);
        EXPECT_EQ(uniqueIDsIn(body(path + query.query)), query.found);
    }
    EXPECT_EQ(uniqueIDsIn(body(std::string(FlightInfoFeedService::Path) + "?airport=OSL&flightID=NX30&direction=D")),
              std::vector<std::string>{});
}

} // namespace
