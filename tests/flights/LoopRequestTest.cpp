#include "flights/FlightWaitAlertManager.h"
#include "flights/LoopRequest.h"

#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/xml/Document.h"
#include "standin/FlightInfoFeedService.h"
#include "standin/QueueFeedService.h"
#include "tests/flights/TrackedFlightsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using standin::FlightInfoFeedService;
using standin::QueueFeedService;
using trackedtest::feedFlight;
using trackedtest::homeTime;
using trackedtest::track;

// Records what a loop reports, keeping results apart from reports of an unknown time. The loops
// get a plain pointer to it, so declare it before the loop that uses it.
class QueueTimeDisplay : public LoopRequestDelegate {
public:
    void showWaitTimeAlert(long minutes) override { results.push_back(minutes); }
    void setWaitTimeAlertToUnknown() override { ++unknowns; }
    std::vector<long> results;
    int unknowns = 0;
};

class LoopRequestTest : public trackedtest::TrackedFlightsTest {
protected:
    // Counts from the start of the log, not per cycle: three flights give 3 after the first cycle
    // and 6 after the second.
    std::size_t sent(const char* path) { return standin.server().requestLog().forPath(path).size(); }
    // Runs the loop until the stand-in has seen `count` requests to `path`, then until the replies are in.
    bool waitForRequests(const char* path, std::size_t count)
    {
        bool seen = foundation::RunLoop::main().runUntil([&] { return sent(path) >= count; });
        // The wait ends at `count` or more, but the final check wants exactly `count`. A
        // superfluous request therefore fails the test, and calling this again with an unchanged
        // count checks that a cancelled loop has stayed quiet.
        return seen && standin.waitForAnswers(path) && sent(path) == count;
    }
    // The other point always reports 2 minutes, a value no test expects, so reading the wrong
    // point would show.
    void servePoints(std::optional<std::string> securityMinutes)
    {
        standin.server().service<QueueFeedService>().setPoints(
            std::vector<standin::QueuePoint>{{"MAZE5678", "2"}, {QueueFeedService::SecurityPoint, securityMinutes}});
    }
};

// Every tracked flight is asked for at once each cycle, departures with their direction, and the
// replies do not mix: each connection has its own buffer.
TEST_F(LoopRequestTest, ABoardingCycleAsksForEveryTrackedFlightEvery120Seconds)
{
    trackedtest::LogCapture log;
    track("NX10", homeTime(12, 16, 11));
    track("NX11", homeTime(12, 16, 12));
    track("NX12", homeTime(12, 16, 13), false);
    serve(clock.now(),
          {feedFlight("NX10", "D", homeTime(12, 16, 11), "B"), feedFlight("NX11", "D", homeTime(12, 16, 12)),
           feedFlight("NX12", "A", homeTime(12, 16, 13))});
    // Serves only as the delegate here; the test creates the poller itself and the manager starts
    // none.
    FlightWaitAlertManager owner(nullptr, 22);
    // True asks for the tracked flights, false for the queue time.
    auto poller = LoopRequest::initWithDelegate(&owner, true);
    ASSERT_TRUE(waitForRequests(FlightInfoFeedService::Path, 3));
    for (const auto& request : standin.server().requestLog().forPath(FlightInfoFeedService::Path)) {
        EXPECT_FALSE(request.param("ScheduleDate"));
        // The direction parameter must be there for the two departures and missing for the arrival
        // NX12.
        EXPECT_EQ(request.param("direction").has_value(), request.param("flightID") != "NX12");
    }

    clock.advance(120);
    ASSERT_TRUE(waitForRequests(FlightInfoFeedService::Path, 6));
    poller->cancel();
    poller.reset();
    // Five cycle lengths pass after the cancel, and the total must still be 6.
    clock.advance(600);
    EXPECT_TRUE(waitForRequests(FlightInfoFeedService::Path, 6));
    EXPECT_FALSE(log.contains("exception"));
    EXPECT_FALSE(log.contains("error on updating"));
    trackedtest::expectNoCredentialSent(standin.server(), FlightInfoFeedService::Path, log);
}

TEST_F(LoopRequestTest, WithoutNetworkACycleSendsNothingButTheNextStillComes)
{
    track("NX10", homeTime(12, 16, 11));
    // Set before the poller exists, so that its first cycle already finds no network.
    foundation::Reachability::setForcedOffline(true);
    auto poller = LoopRequest::initWithDelegate(nullptr, true);
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(sent(FlightInfoFeedService::Path), 0u);
    foundation::Reachability::setForcedOffline(false);
    clock.advance(120);
    // Exactly one request: the cycle missed while offline is not made up for when the network
    // returns.
    EXPECT_TRUE(waitForRequests(FlightInfoFeedService::Path, 1));
    poller->cancel();
}

// Two resets within a minute both start a poller; the second replaces the first, whose cycles stop.
TEST_F(LoopRequestTest, EachResetStartsAFreshPollerAfterItsDelay)
{
    track("NX10", homeTime(12, 16, 11));
    FlightWaitAlertManager manager(nullptr, 22);
    // Due at 120 s. The reset at 30 s is due at 150 s and does not take this one back.
    manager.resetWithDelay(120);
    clock.advance(30);
    manager.resetWithDelay(120);
    clock.advance(95); // 125 s
    ASSERT_TRUE(waitForRequests(FlightInfoFeedService::Path, 1));
    // Keeps the first poller alive after the manager has replaced it, so that it can still be
    // compared and asked whether it is loading.
    LoopRequestRef first = manager.boardingRequest();
    ASSERT_TRUE(first);

    clock.advance(30); // 155 s
    ASSERT_TRUE(waitForRequests(FlightInfoFeedService::Path, 2));
    EXPECT_NE(manager.boardingRequest(), first);
    EXPECT_FALSE(first->isLoading());
    first.reset();

    clock.advance(145); // 300 s: the second poller's next cycle came at 270 s, the first's never
    // The first poller would have asked again at 240 s, which would make this 4.
    EXPECT_TRUE(waitForRequests(FlightInfoFeedService::Path, 3));

    manager.resetWithDelay(120);
    // Must stop both the running poller, whose next cycle is due at 390 s, and the reset waiting
    // for 420 s.
    manager.cancel();
    clock.advance(600);
    EXPECT_TRUE(waitForRequests(FlightInfoFeedService::Path, 3));
}

// Two queue-time loops run side by side, each reporting to its own display every cycle.
TEST_F(LoopRequestTest, QueueTimeLoopsReportTheSecurityPointEveryCycle)
{
    servePoints("7");
    QueueTimeDisplay home, tablet;
    auto homeLoop = LoopRequest::initWithDelegate(&home, false);
    auto tabletLoop = LoopRequest::initWithDelegate(&tablet, false);
    ASSERT_TRUE(waitForRequests(QueueFeedService::Path, 2));
    EXPECT_EQ(home.results, std::vector<long>{7});
    EXPECT_EQ(tablet.results, std::vector<long>{7});
    // A result moves this start to its own moment. The manual clock stands still meanwhile, so the
    // times are equal to the digit.
    EXPECT_EQ(homeLoop->waitingTimeIntervalStart(), clock.now());

    servePoints("");
    tabletLoop->cancel();
    clock.advance(120);
    ASSERT_TRUE(waitForRequests(QueueFeedService::Path, 3));
    // An empty time is still a result and arrives as -1; it does not count as unknown. Only the
    // home loop asked, hence 3 requests and not 4.
    EXPECT_EQ(home.results, (std::vector<long>{7, -1}));
    EXPECT_EQ(tablet.results, std::vector<long>{7});
    EXPECT_EQ(home.unknowns + tablet.unknowns, 0);
    homeLoop->cancel();
}

// An error reply spoils its own cycle only; an unreadable one gives no made-up time.
TEST_F(LoopRequestTest, ABrokenReplyLeavesTheNextCycleIntact)
{
    trackedtest::LogCapture log;
    servePoints("9");
    QueueTimeDisplay display;
    struct Case {
        const char* name;
        standin::Fault fault;
    };
    // Goes up with each wait: one opening cycle, then a broken and a good one for each of the
    // three faults, 7 in the end.
    std::size_t cycles = 0;
    auto loop = LoopRequest::initWithDelegate(&display, false);
    ASSERT_TRUE(waitForRequests(QueueFeedService::Path, ++cycles));
    for (const Case& broken : {Case{"500", {.serverError = true}}, Case{"not XML", {.malformedBody = true}},
                               Case{"truncated", {.truncatedBody = true}}}) {
        SCOPED_TRACE(broken.name);
        // The fault stays on the path until cleared, so it covers just the one cycle that follows.
        standin.server().faults().set(QueueFeedService::Path, broken.fault);
        clock.advance(120);
        ASSERT_TRUE(waitForRequests(QueueFeedService::Path, ++cycles));
        EXPECT_EQ(display.results.size(), 1u);
        standin.server().faults().clear(QueueFeedService::Path);
        clock.advance(120);
        ASSERT_TRUE(waitForRequests(QueueFeedService::Path, ++cycles));
        EXPECT_EQ(display.results.back(), 9);
        // Back to one entry, so that the size check after the next broken reply starts from 1
        // again.
        display.results = {9};
    }
    // The run lasts 720 s, longer than the 590 s limit, but a good result every 240 s keeps
    // starting the count anew.
    EXPECT_EQ(display.unknowns, 0);
    loop->cancel();
    trackedtest::expectNoCredentialSent(standin.server(), QueueFeedService::Path, log);
}

// Failures are reported at most once every 590 s, counted from the last result or report.
TEST_F(LoopRequestTest, FailuresAreReportedAtMostEvery590Seconds)
{
    QueueTimeDisplay display;
    // In place before the loop starts, so that the very first cycle fails too. The server still
    // logs these requests, which lets the test count cycles.
    standin.server().faults().set(QueueFeedService::Path, {.offline = true});
    auto loop = LoopRequest::initWithDelegate(&display, false);
    ASSERT_TRUE(waitForRequests(QueueFeedService::Path, 1));
    std::vector<int> unknownsPerCycle{display.unknowns};
    for (std::size_t cycle = 2; cycle <= 11; ++cycle) {
        clock.advance(120);
        ASSERT_TRUE(waitForRequests(QueueFeedService::Path, cycle));
        unknownsPerCycle.push_back(display.unknowns);
    }
    // Cycles at 0, 120, ... 1200 s: the first report at 600 s, the next at 1200 s.
    EXPECT_EQ(unknownsPerCycle, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));

    standin.server().faults().clear(QueueFeedService::Path);
    servePoints("4");
    clock.advance(120);
    ASSERT_TRUE(waitForRequests(QueueFeedService::Path, 12));
    EXPECT_EQ(display.results, std::vector<long>{4});
    // The result at 1320 s becomes the new start for the 590 s count.
    EXPECT_EQ(loop->waitingTimeIntervalStart(), clock.now());
    loop->cancel();
}

// A reply still on its way when the next cycle starts is dropped with its connection.
TEST_F(LoopRequestTest, ASlowReplyIsReplacedByTheNextCycle)
{
    servePoints("5");
    // The delay passes in real time and not on the manual clock, so moving the clock by 120 s
    // starts the next cycle while the first reply is still held back.
    standin.server().faults().set(QueueFeedService::Path, {.delayMs = 1500});
    QueueTimeDisplay display;
    auto loop = LoopRequest::initWithDelegate(&display, false);
    // Waits for the request alone; waitForRequests would also wait for the reply and so miss the
    // moment under test.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return sent(QueueFeedService::Path) == 1; }));
    EXPECT_TRUE(loop->isLoading());
    clock.advance(120);
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !display.results.empty(); }));
    // Two seconds outlast the 1.5 s delay, so a first reply that was not dropped would turn up as
    // a second result.
    EXPECT_FALSE(foundation::RunLoop::main().runUntil([&] { return display.results.size() > 1; }, 2.0));
    EXPECT_EQ(display.results, std::vector<long>{5});
    EXPECT_EQ(sent(QueueFeedService::Path), 2u);
    loop->cancel();
}

TEST(LoopRequestProcessingTest, WaitTimeReadsTheSecurityPoint)
{
    auto points = [](std::string analyses) {
        return "<?xml version=\"1.0\"?><bliptrack><analyses>" + analyses + "</analyses></bliptrack>";
    };
    // `minutes` is the whole time element as markup, so an empty string leaves the element out.
    auto point = [](std::string name, std::string minutes) {
        return "<analysis><name>" + name + "</name>" + minutes + "</analysis>";
    };
    struct Case {
        const char* name;
        std::string body;
        long minutes;
    };
    // The point that counts is MAZE1234. Without it, or with text that does not begin with a
    // number, the answer is 0; with the point but an empty or absent time it is -1. Text after the
    // digits is ignored, a number too large stops at 2147483647, and of two such points the later
    // one wins.
    for (const Case& reply : {
             Case{"a time", points(point("MAZE5678", "<waitingtime_min>3</waitingtime_min>")
                                   + point("MAZE1234", "<waitingtime_min>12</waitingtime_min>")), 12},
             Case{"an empty time", points(point("MAZE1234", "<waitingtime_min/>")), -1},
             Case{"no time element", points(point("MAZE1234", "")), -1},
             Case{"no security point", points(point("MAZE5678", "<waitingtime_min>3</waitingtime_min>")), 0},
             Case{"text after the number", points(point("MAZE1234", "<waitingtime_min> 8 min</waitingtime_min>")), 8},
             Case{"no number", points(point("MAZE1234", "<waitingtime_min>n/a</waitingtime_min>")), 0},
             Case{"beyond the int range", points(point("MAZE1234", "<waitingtime_min>99999999999</waitingtime_min>")),
                  2147483647},
             Case{"the last of two", points(point("MAZE1234", "<waitingtime_min>4</waitingtime_min>")
                                            + point("MAZE1234", "<waitingtime_min>6</waitingtime_min>")), 6},
             Case{"the list's name does not matter", "<bliptrack>\n <x><analysis><name>MAZE1234</name>"
                                                     "<waitingtime_min>2</waitingtime_min></analysis></x></bliptrack>", 2},
             Case{"no bliptrack element", "<queues><analysis/></queues>", 0},
             Case{"an empty bliptrack element", "<bliptrack/>", 0},
         }) {
        SCOPED_TRACE(reply.name);
        auto document = xml::Document::parse(reply.body);
        ASSERT_TRUE(document);
        EXPECT_EQ(LoopRequest::WaitTime(*document), reply.minutes);
    }
}

TEST(LoopRequestProcessingTest, ADepartureAtGateStatusBIsBoarding)
{
    const foundation::Date time = homeTime(12, 16, 11);
    struct Case {
        const char* name;
        std::vector<standin::FeedFlight> flights;
        long boarding;
    };
    // Direction D and gate status B must meet in one flight. In the case with several, an arrival
    // and a departure at C stand beside the match and do not hide it.
    for (const Case& reply : {
             Case{"a boarding departure", {feedFlight("NX1", "D", time, "B")}, 1},
             Case{"a departure at gate status C", {feedFlight("NX1", "D", time, "C")}, 0},
             Case{"a departure without gate status", {feedFlight("NX1", "D", time)}, 0},
             Case{"an arrival at gate status B", {feedFlight("NX1", "A", time, "B")}, 0},
             Case{"one of several", {feedFlight("NX1", "D", time, "C"), feedFlight("NX1", "D", time, "B"),
                                     feedFlight("NX1", "A", time)}, 1},
             Case{"no flights", {}, 0},
         }) {
        SCOPED_TRACE(reply.name);
        auto document = xml::Document::parse(standin::FlightFeedService::feedXml(reply.flights, time));
        ASSERT_TRUE(document);
        EXPECT_EQ(LoopRequest::MyFlightIsBoarding(*document), reply.boarding);
    }
    // Written by hand because the flight list has no airport element around it; the departure at B
    // is then not found.
    auto noAirport = xml::Document::parse("<flights><flight><arr_dep>D</arr_dep><gate_status>B</gate_status></flight></flights>");
    ASSERT_TRUE(noAirport);
    EXPECT_EQ(LoopRequest::MyFlightIsBoarding(*noAirport), 0);
}

} // namespace
