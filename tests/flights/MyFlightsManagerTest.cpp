#include "flights/MyFlightsManager.h"

#include "core/StorageManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "standin/FlightInfoFeedService.h"
#include "tests/flights/TrackedFlightsTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using standin::FlightInfoFeedService;
using trackedtest::feedFlight;
using trackedtest::homeTime;
using trackedtest::track;

// Plain values taken from one delegate call, so they can be checked when the request itself is
// gone.
struct Report {
    std::string flightId; // empty for a pass that requested nothing
    bool success;
};

class RecordingDelegate : public MyFlightsManagerDelegate {
public:
    void myFlightsManager(MyFlightsManager&, MyFlightsRequest* request, bool responce) override
    {
        reports.push_back({request ? request->flightID() : std::string(), responce});
    }
    std::vector<Report> reports;
};

class MyFlightsManagerTest : public trackedtest::TrackedFlightsTest {
protected:
    // Belongs to the fixture and so outlives the managers that the test bodies create with its
    // address.
    RecordingDelegate delegate;
    StorageManager& storage = StorageManager::sharedStorageManager();

    // Waits for at least this many reports. A surplus does not fail here, so a test that needs an
    // exact number has to keep watching afterwards. False means the condition was not met in the
    // time runUntil allows.
    bool waitForReports(std::size_t count)
    {
        return foundation::RunLoop::main().runUntil([&] { return delegate.reports.size() >= count; });
    }
    std::vector<standin::RecordedRequest> requests()
    {
        return standin.server().requestLog().forPath(FlightInfoFeedService::Path);
    }
};

TEST_F(MyFlightsManagerTest, ARefreshPassDropsPastFlightsAndAsksForTheComingWeek)
{
    // Of the five flights, NX1 and NX2 are dropped, NX7 is kept without being asked for, and NX30
    // and NX40 are kept and requested.
    track("NX1", homeTime(12, 15, 18));                             // yesterday
    MyFlightRef lateNoTime = track("NX2", homeTime(12, 15, 20));   // yesterday, delayed without a new time
    lateNoTime->setStatus("E");
    track("NX7", homeTime(12, 23, 12));                             // seven days ahead
    track("NX30", homeTime(12, 17, 0, 30));                         // 23:30 UTC today
    MyFlightRef delayed = track("NX40", homeTime(12, 15, 23), false); // yesterday, now expected today
    delayed->setStatus("E");
    delayed->setStatus_time(homeTime(12, 16, 9));
    // The status changes were made on the objects after tracking, so they are saved before the
    // manager reads the storage.
    storage.saveContext();
    serve(homeTime(12, 17, 12), {feedFlight("NX30", "D", homeTime(12, 17, 0, 30), "B")});

    MyFlightsManager manager(&delegate);
    manager.refresh();
    // Checked before the run loop turns, while both requests are still open.
    EXPECT_EQ(manager.todayRequests().size(), 2u);
    std::vector<std::string> kept;
    for (const auto& flight : manager.data())
        kept.push_back(flight->flight_id());
    // Ordered by time and not by the order of tracking: NX7, on the 23rd, was tracked before the
    // other two and comes last.
    EXPECT_EQ(kept, (std::vector<std::string>{"NX40", "NX30", "NX7"}));
    EXPECT_EQ(storage.getAllMyFlights()->size(), 3u);

    ASSERT_TRUE(waitForReports(2));
    std::set<std::string> reported;
    for (const Report& report : delegate.reports) {
        EXPECT_TRUE(report.success) << report.flightId;
        reported.insert(report.flightId);
    }
    // The two replies may arrive in either order, so the numbers are compared as a set.
    EXPECT_EQ(reported, (std::set<std::string>{"NX30", "NX40"}));
    EXPECT_TRUE(manager.todayRequests().empty());

    std::map<std::string, standin::RecordedRequest> byFlight;
    for (const auto& request : requests())
        byFlight.emplace(*request.param("flightID"), request);
    ASSERT_EQ(byFlight.size(), 2u);
    const auto& departure = byFlight.at("NX30");
    EXPECT_EQ(departure.param("airport"), "QXA");
    // 0:30 on the 17th at home is 23:30 UTC on the 16th, and the query carries the UTC day. The
    // stored flight is still looked up under its home day, 20261217.
    EXPECT_EQ(departure.param("ScheduleDate"), "2026-12-16T00:00:00");
    EXPECT_EQ(departure.param("direction"), "D");
    EXPECT_TRUE(departure.header("User-Agent").value_or("").starts_with("QXA/1.0 (")); // as the stand-in decodes it
    const auto& arrival = byFlight.at("NX40");
    // NX40 was scheduled for the 15th; the date asked for is the 16th, the day of its new time.
    EXPECT_EQ(arrival.param("ScheduleDate"), "2026-12-16T00:00:00");
    // An arrival sends no direction at all, where a departure sends D.
    EXPECT_FALSE(arrival.param("direction"));

    MyFlightRef refreshed = storage.hasInMyFlights("NX30", "20261217", true);
    ASSERT_TRUE(refreshed);
    // Gate, gate status and airport were not set when the flight was tracked, so they come from
    // the reply.
    EXPECT_EQ(refreshed->gate(), "B7");
    EXPECT_EQ(refreshed->gate_status(), "B");
    EXPECT_EQ(refreshed->airport(), "CPH");
}

TEST_F(MyFlightsManagerTest, NothingTrackedReportsOnceWithoutARequest)
{
    MyFlightsManager manager(&delegate);
    manager.refresh();
    // The report is made inside refresh itself: the run loop has not turned yet. A caller must be
    // ready for its delegate to be called before refresh returns.
    ASSERT_EQ(delegate.reports.size(), 1u);
    EXPECT_EQ(delegate.reports[0].flightId, "");
    EXPECT_TRUE(delegate.reports[0].success);
    // Gives a stray request the chance to reach the service before the log is read.
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(requests().empty());
}

TEST_F(MyFlightsManagerTest, TheFlightNumberCannotChangeTheQuery)
{
    // Holds a space and the characters that separate query fields. Inserted without escaping, it
    // would end the flight number early and add a second direction and a second flightID.
    const std::string number = "NX 9&direction=A&flightID=SK1";
    track(number, homeTime(12, 16, 15));
    MyFlightsManager manager(&delegate);
    manager.refresh();
    ASSERT_TRUE(waitForReports(1));
    ASSERT_EQ(requests().size(), 1u);
    std::vector<std::pair<std::string, std::string>> expected{
        {"ScheduleDate", "2026-12-16T00:00:00"}, {"airport", "QXA"}, {"direction", "D"}, {"flightID", number}};
    auto params = requests()[0].params;
    // Sorted because the order of the parameters does not matter here; the expected list is in
    // byte order, with the capital S first. Comparing whole lists also catches a repeated or
    // additional parameter.
    std::sort(params.begin(), params.end());
    EXPECT_EQ(params, expected);
}

// Three flights of the week give three requests and three reports; a new pass first cancels the
// one before, whose requests neither report nor linger.
TEST_F(MyFlightsManagerTest, ANewPassReplacesTheOneBefore)
{
    // The 18th is two days ahead and so within the week that a pass asks for.
    for (const char* number : {"NX10", "NX11", "NX12"})
        track(number, homeTime(12, 18, 9));
    // Holds the replies back long enough for the first pass to be still open when the second one
    // starts.
    standin.server().faults().set(FlightInfoFeedService::Path, {.delayMs = 300});
    MyFlightsManager manager(&delegate);
    manager.refresh();
    manager.refresh();
    // Three and not six: the first pass's requests are gone as soon as the second refresh returns.
    EXPECT_EQ(manager.todayRequests().size(), 3u);
    ASSERT_TRUE(waitForReports(3));
    // Watches for another second, well beyond the delay of 300 ms, for a fourth report. A false
    // result means that none came.
    EXPECT_FALSE(foundation::RunLoop::main().runUntil([&] { return delegate.reports.size() > 3; }, 1.0));
    EXPECT_TRUE(manager.todayRequests().empty());

    manager.refresh();
    manager.cancel();
    EXPECT_TRUE(manager.todayRequests().empty());
    // The count still stands at three from the passes above, so a report from the cancelled pass
    // would raise it to four.
    EXPECT_FALSE(foundation::RunLoop::main().runUntil([&] { return delegate.reports.size() > 3; }, 1.0));
}

TEST_F(MyFlightsManagerTest, EveryFaultReportsItsOutcomeAndOnlyACompleteReplyIsStored)
{
    // Made before any request, so the credential check at the end sees the log of all rounds.
    trackedtest::LogCapture log;
    track("NX30", homeTime(12, 17, 0, 30));
    serve(homeTime(12, 17, 12), {feedFlight("NX30", "D", homeTime(12, 17, 0, 30), "B")});
    struct Case {
        const char* name;
        standin::Fault fault;
        bool success;
        std::string gate;
    };
    // The complete reply has to come last: it stores gate B7, which stays in the storage, while
    // the failing cases before it expect an empty gate.
    for (const Case& reply : {Case{"500", {.serverError = true}, false, ""},
                              Case{"not XML", {.malformedBody = true}, false, ""},
                              Case{"truncated", {.truncatedBody = true}, false, ""},
                              Case{"dropped", {.offline = true}, false, ""},
                              Case{"slow but complete", {.delayMs = 300}, true, "B7"}}) {
        SCOPED_TRACE(reply.name);
        standin.server().faults().set(FlightInfoFeedService::Path, reply.fault);
        // The delegate is shared by all rounds; without this, reports[0] would be the outcome of
        // an earlier one.
        delegate.reports.clear();
        MyFlightsManager manager(&delegate);
        manager.refresh();
        ASSERT_TRUE(waitForReports(1));
        EXPECT_EQ(delegate.reports[0].success, reply.success);
        EXPECT_EQ(storage.hasInMyFlights("NX30", "20261217", true)->gate(), reply.gate);
    }
    trackedtest::expectNoCredentialSent(standin.server(), FlightInfoFeedService::Path, log);
}

TEST_F(MyFlightsManagerTest, AFreedManagersRequestsStillStoreTheirReplies)
{
    track("NX30", homeTime(12, 17, 0, 30));
    serve(homeTime(12, 17, 12), {feedFlight("NX30", "D", homeTime(12, 17, 0, 30), "B")});
    auto manager = std::make_unique<MyFlightsManager>(&delegate);
    manager->refresh();
    // The manager goes before the run loop turns, so the reply arrives when only the request is
    // left to handle it.
    manager.reset();
    // Waits on the storage itself, since no report can be expected from a manager that is gone.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] { return storage.hasInMyFlights("NX30", "20261217", true)->gate() == "B7"; }));
    EXPECT_TRUE(delegate.reports.empty());
}

TEST_F(MyFlightsManagerTest, RepliesAreStoredWhenTheyCanBeRead)
{
    const foundation::Date time = homeTime(12, 16, 15);
    track("NX30", time);
    // Gives the complete feed text for these flights, stamped with the current clock.
    auto body = [&](std::vector<standin::FeedFlight> flights) {
        return standin::FlightFeedService::feedXml(flights, foundation::Clock::now());
    };
    standin::FeedFlight noAirline = feedFlight("NX31", "D", time);
    noAirline.airline.clear();
    struct Case {
        const char* name;
        std::string body;
        bool success;
        std::vector<std::string> stored; // the tracked flights afterwards
    };
    // The storage is kept between the cases, so their order matters: the first sets gate status B,
    // which must survive the rest, and the last adds NX33. An arrival in a departure reply is
    // passed over and still counts as success, while a flight without an airline makes the result
    // false but does not stop NX33 after it from being stored.
    for (const Case& reply : {
             Case{"one flight", body({feedFlight("NX30", "D", time, "B")}), true, {"NX30"}},
             Case{"no flights", body({}), true, {"NX30"}},
             Case{"an arrival in a departure reply", body({feedFlight("NX32", "A", time)}), true, {"NX30"}},
             Case{"an airport element alone", "<airport name=\"QXA\"/>", false, {"NX30"}},
             Case{"no airport element", "<flights><flight/></flights>", false, {"NX30"}},
             Case{"not XML", "Service temporarily unavailable", false, {"NX30"}},
             Case{"a flight without airline", body({noAirline, feedFlight("NX33", "D", time)}), false, {"NX30", "NX33"}},
         }) {
        SCOPED_TRACE(reply.name);
        trackedtest::LogCapture log;
        EXPECT_EQ(MyFlightsRequest::storeReply(reply.body, true, "the url"), reply.success);
        std::vector<std::string> stored;
        const auto all = storage.getAllMyFlights();
        for (const auto& flight : all.value_or(std::vector<MyFlightRef>{}))
            stored.push_back(flight->flight_id());
        std::sort(stored.begin(), stored.end());
        EXPECT_EQ(stored, reply.stored);
        // An empty reply is a success, but it leaves a trace in the log with the url passed in.
        // The text is matched letter for letter.
        if (std::string(reply.name) == "no flights") {
            EXPECT_TRUE(log.contains("We recieved 0 fights, bu requested with url the url"));
        }
    }
    EXPECT_EQ(storage.hasInMyFlights("NX30", "20261216", true)->gate_status(), "B");
}

} // namespace
