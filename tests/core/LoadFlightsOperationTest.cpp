#include "core/DataParserRequestsQueue.h"
#include "core/Flight.h"
#include "core/LoadFlightsOperation.h"
#include "core/StorageManager.h"
#include "tests/core/CoreTestSupport.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Reachability.h"
#include "standin/FlightFeedService.h"
#include "standin/HomeDay.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RealClock.h"
#include "tests/support/ReplyShapes.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <tuple>

namespace {

using coretest::homeTime;
using standin::FeedFlight;

// Builds a complete departure, so a test changes only the field it is about: departure("1", t) is
// flight NX1 to BGO at gate 12. An arrival is made by setting arrDep to "A" afterwards, and a
// flight lacking a required child by clearing airline.
FeedFlight departure(std::string id, foundation::Date scheduled, std::string gate = "12")
{
    FeedFlight flight;
    flight.uniqueID = std::move(id);
    flight.airline = "NX";
    flight.flightId = "NX" + flight.uniqueID;
    flight.domInt = "D";
    flight.arrDep = "D";
    flight.airport = "BGO";
    flight.gate = std::move(gate);
    flight.scheduleTime = scheduled;
    return flight;
}

class LoadFlightsOperationTest : public ::testing::Test {
protected:
    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    // Day 0 is 16 December 2026 as long as a test does not set the clock again; the two daylight
    // saving tests do so before they load.
    testsupport::ManualClock clock{homeTime(2026, 12, 16, 10, 30)};
    coretest::NoticeRecorder finished{DataOperationDidFinish};

    standin::FlightFeedService& feed() { return standin.server().service<standin::FlightFeedService>(); }
    void serve(std::vector<FeedFlight> flights, foundation::Date day = homeTime(2026, 12, 16, 12))
    {
        // The date only picks the home day the list is filed under, hence noon, far from either
        // midnight. The flights' own times are not checked against it, so a test can serve flights
        // of neighbouring days on purpose.
        feed().setFlights(standin::HomeDay::containing(day), std::move(flights));
    }

    // Runs one window through the feed queue; the success flag of its notice.
    bool load(int day = 0, bool departures = true, int from = 24, int to = 24)
    {
        // Remembered before the operation is queued, so that a notice of an earlier load cannot be
        // taken for this one's.
        std::size_t before = finished.count();
        auto operation = LoadFlightsOperation::dataParserOperationWithFromTime(from, to, departures, day);
        DataParserRequestsQueue::sharedDataParserRequestsQueue().addOperation(operation);
        EXPECT_TRUE(finished.waitFor(before + 1));
        auto notice = finished.last();
        bool success = notice.userInfo.at(DataOperationSuccessKey).boolValue();
        // A success notice carries no sender while a failure names its operation, which is checked
        // here for each load that goes through this helper.
        EXPECT_EQ(notice.sender, success ? nullptr : operation.get());
        return success;
    }

    std::vector<std::string> storedIDs(int day = 0, bool departures = true)
    {
        // No stored flights at all (nil) and an empty day both come back as an empty list; a test
        // that must tell them apart calls getFlights() itself. The order is the one getFlights()
        // returns, and the comparisons depend on it.
        std::vector<std::string> ids;
        if (auto flights = StorageManager::sharedStorageManager().getFlights(day, departures))
            for (auto& flight : *flights)
                ids.push_back(flight->uniqueID());
        return ids;
    }
};

TEST_F(LoadFlightsOperationTest, TheMergeKeepsExactlyTheReplysFlightsOfTheDay)
{
    serve({departure("1", homeTime(2026, 12, 16, 7)), departure("2", homeTime(2026, 12, 16, 12)),
           departure("3", homeTime(2026, 12, 16, 22))});
    ASSERT_TRUE(load());
    EXPECT_EQ(storedIDs(), (std::vector<std::string>{"1", "2", "3"}));

    // A window from now on no longer lists the morning's "1": it goes, though it lies before the hours asked.
    serve({departure("1", homeTime(2026, 12, 16, 7)), departure("2", homeTime(2026, 12, 16, 12), "14"),
           departure("3", homeTime(2026, 12, 16, 22))});
    // The clock stands at 10:30, so with 0 for the hours back the feed leaves out the 07:00
    // flight, which the first load with 24 did receive. The merge treats the reply as the full
    // list for the day and deletes what is not in it.
    ASSERT_TRUE(load(0, true, 0, 24));
    EXPECT_EQ(storedIDs(), (std::vector<std::string>{"2", "3"}));
    auto updated = StorageManager::sharedStorageManager().getFlightByUniqueID("2");
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->gate(), "14");
    EXPECT_EQ(storedIDs(0, false), std::vector<std::string>{}); // arrivals untouched, but flights exist
}

TEST_F(LoadFlightsOperationTest, TheDayRunsFromItsMidnightToTheNextOne)
{
    // The first midnight belongs to the day and the next one does not: 00:00 and 23:59 stay, 00:00
    // on the 17th and 23:59 on the 15th go. All four are filed under the 16th, so the feed's own
    // filing does not sort them out.
    serve({departure("midnight", homeTime(2026, 12, 16, 0)), departure("late", homeTime(2026, 12, 16, 23, 59)),
           departure("next", homeTime(2026, 12, 17, 0)), departure("before", homeTime(2026, 12, 15, 23, 59))});
    ASSERT_TRUE(load());
    EXPECT_EQ(storedIDs(), (std::vector<std::string>{"midnight", "late"}));
}

// 25 October 2026 has 25 hours in the home zone: a flight late that evening is still that day's.
TEST_F(LoadFlightsOperationTest, ALongDaylightSavingDayKeepsItsLastHour)
{
    foundation::Clock::set(homeTime(2026, 10, 25, 9));
    // 23:30 comes 24.5 hours after this day's midnight. A day end computed as midnight plus 24
    // hours would fall at 23:00 and lose the flight.
    serve({departure("late", homeTime(2026, 10, 25, 23, 30))}, homeTime(2026, 10, 25, 12));
    ASSERT_TRUE(load());
    EXPECT_EQ(storedIDs(), std::vector<std::string>{"late"});
}

// 29 March 2026 has 23 hours: a flight just after the next midnight belongs to the next day.
TEST_F(LoadFlightsOperationTest, AShortDaylightSavingDayEndsAtItsOwnMidnight)
{
    foundation::Clock::set(homeTime(2026, 3, 29, 9));
    // Here midnight plus 24 hours would be 01:00 on the 30th and would wrongly take in the 00:30
    // flight; 23:30 lies 22.5 hours after midnight and stays.
    serve({departure("late", homeTime(2026, 3, 29, 23, 30)), departure("next", homeTime(2026, 3, 30, 0, 30))},
          homeTime(2026, 3, 29, 12));
    ASSERT_TRUE(load());
    EXPECT_EQ(storedIDs(), std::vector<std::string>{"late"});
    EXPECT_FALSE(StorageManager::sharedStorageManager().getFlightByUniqueID("next"));
}

// Replies of an unexpected shape: the list is found by name wherever it stands, and a reply
// without a readable list fails and leaves the stored day as it was.
TEST_F(LoadFlightsOperationTest, RepliesOfTheWrongShapeKeepTheStoredDay)
{
    serve({departure("1", homeTime(2026, 12, 16, 7)), departure("2", homeTime(2026, 12, 16, 8))});
    ASSERT_TRUE(load());
    // The gates differ from the stored "12", so a merge that went through can be told from one
    // that did nothing although the IDs stay the same.
    std::string good = standin::FlightFeedService::feedXml(
        {departure("1", homeTime(2026, 12, 16, 7), "20"), departure("2", homeTime(2026, 12, 16, 8), "21")},
        foundation::Clock::now());
    auto replaced = [&](std::string from, std::string to) {
        std::string body = good;
        // The search resumes behind the inserted text. "late<flights" contains "<flights" itself,
        // so starting again at the same place would find it forever.
        for (auto at = body.find(from); at != std::string::npos; at = body.find(from, at + to.size()))
            body.replace(at, from.size(), to);
        return body;
    };
    using standin::FlightFeedService;
    struct Case {
        const char* name;
        std::string body;
        bool merged;
    };
    // The two shapes with a readable list come first and store gate "21"; the three failing ones
    // follow and must leave it. In the last case both flights are at a full hour, so both lose
    // their time and no flight can be placed on the day.
    for (const Case& shape :
         {Case{"text before the list", replaced("<flights", "late<flights"), true},
          Case{"an element before the list", replaced("<flights", "<notice/><flights"), true},
          Case{"an airport element alone", "<airport name=\"QXA\"/>", false},
          Case{"another list instead", "<airport><arrivals><flight uniqueID=\"1\"/></arrivals></airport>", false},
          Case{"no time can be read", replaced(":00:00Z<", " o'clock<"), false}}) {
        SCOPED_TRACE(shape.name);
        std::size_t before = finished.count();
        // Called directly, the merge has posted its notice by the time it returns, so the count
        // can be checked without waiting.
        LoadFlightsOperation::dataParserOperationWithFromTime(24, 24, true, 0)->mergeReply(shape.body);
        ASSERT_EQ(finished.count(), before + 1);
        EXPECT_EQ(finished.last().userInfo.at(DataOperationSuccessKey).boolValue(), shape.merged);
        EXPECT_EQ(storedIDs(), (std::vector<std::string>{"1", "2"}));
    }
    EXPECT_EQ(StorageManager::sharedStorageManager().getFlightByUniqueID("2")->gate(), "21");

    // An empty list is a valid empty window.
    feed().setFlights(standin::HomeDay::containing(homeTime(2026, 12, 16, 12)), {});
    EXPECT_TRUE(load());
    EXPECT_EQ(storedIDs(), std::vector<std::string>{});
}

// The feed as an indenting server writes it, every code between line breaks: the flight is stored
// with the codes, times and day of the tidy feed, first inserted, then updated.
TEST_F(LoadFlightsOperationTest, IndentedRepliesStoreTheTidyCodesAndTimes)
{
    // Counts up to give each shape its own gate, "C1", "C2" and so on. The first round inserts the
    // flight and later ones update the same record; with a constant gate an update that did
    // nothing would go unnoticed.
    int gate = 0;
    for (const auto& shape : testsupport::IndentedShapes) {
        SCOPED_TRACE(shape.name);
        FeedFlight flight = departure("1", homeTime(2026, 12, 16, 7), "C" + std::to_string(++gate));
        flight.checkIn = "B";
        flight.viaAirport = "OSL,BGO";
        flight.gateStatus = "B";
        // The tidy text is made first and then reshaped, so the layout is the only difference
        // between the rounds apart from the gate.
        const std::string tidy = standin::FlightFeedService::feedXml({flight}, foundation::Clock::now());
        std::size_t before = finished.count();
        LoadFlightsOperation::dataParserOperationWithFromTime(24, 24, true, 0)->mergeReply(testsupport::shaped(tidy, shape));
        ASSERT_EQ(finished.count(), before + 1);
        EXPECT_TRUE(finished.last().userInfo.at(DataOperationSuccessKey).boolValue());
        EXPECT_EQ(storedIDs(), std::vector<std::string>{"1"});
        auto stored = StorageManager::sharedStorageManager().getFlightByUniqueID("1");
        ASSERT_TRUE(stored);
        // The airport expected is the via list "OSL,BGO", not the plain "BGO" that departure()
        // sets. Codes are compared whole, so a line break left around one would fail here.
        EXPECT_EQ(std::tuple(stored->airline(), stored->flight_id(), stored->dom_int(), stored->arr_dep(),
                             stored->airport(), stored->check_in(), stored->gate(), stored->gate_status()),
                  std::tuple("NX", "NX1", "D", "D", "OSL,BGO", "B", flight.gate, "B"));
        EXPECT_EQ(stored->schedule_time(), homeTime(2026, 12, 16, 7));
        // The stored day is the home date written as year, month and day without separators.
        EXPECT_EQ(stored->flight_date(), "20261216");
    }
}

// A flight the reply names but cannot be read for this day stays as stored; unnamed ones still go.
TEST_F(LoadFlightsOperationTest, AnUnreadableNamedFlightKeepsItsRecord)
{
    serve({departure("1", homeTime(2026, 12, 16, 7)), departure("2", homeTime(2026, 12, 16, 8)),
           departure("3", homeTime(2026, 12, 16, 9)), departure("4", homeTime(2026, 12, 16, 10))});
    ASSERT_TRUE(load());
    // Four flights are stored and the reply treats each differently: "1" is readable and updated,
    // "2" gets a broken time, "3" is moved two days ahead, and "4" is not named and must go.
    std::string body = standin::FlightFeedService::feedXml(
        {departure("1", homeTime(2026, 12, 16, 7), "20"), departure("2", homeTime(2026, 12, 16, 8), "21"),
         departure("3", homeTime(2026, 12, 18, 9), "22")},
        foundation::Clock::now());
    // 20 is the length of an ISO time in whole seconds ending in Z, so exactly the time is swapped
    // and the markup around it stays intact.
    body.replace(body.find(standin::FlightFeedService::isoTime(homeTime(2026, 12, 16, 8))), 20, "08:00 tomorrow");
    LoadFlightsOperation::dataParserOperationWithFromTime(24, 24, true, 0)->mergeReply(body);
    ASSERT_TRUE(finished.last().userInfo.at(DataOperationSuccessKey).boolValue());
    EXPECT_EQ(storedIDs(), (std::vector<std::string>{"1", "2", "3"}));
    auto& storage = StorageManager::sharedStorageManager();
    EXPECT_EQ(storage.getFlightByUniqueID("1")->gate(), "20");
    EXPECT_EQ(storage.getFlightByUniqueID("2")->gate(), "12"); // unreadable time
    EXPECT_EQ(storage.getFlightByUniqueID("3")->gate(), "12"); // a time outside the day
}

// A key named twice in a reply is stored once, with its last entry; copies stored earlier collapse.
TEST_F(LoadFlightsOperationTest, RepeatedKeysAreStoredOnce)
{
    // Key "1" comes twice, with gates 20 and 21 around another flight, so the entries are not
    // neighbours. Loading three times also shows that a repeated reply adds no records.
    serve({departure("1", homeTime(2026, 12, 16, 7), "20"), departure("2", homeTime(2026, 12, 16, 8)),
           departure("1", homeTime(2026, 12, 16, 7), "21")});
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(load());
    EXPECT_EQ(storedIDs(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(StorageManager::sharedStorageManager().getFlightByUniqueID("1")->gate(), "21");

    // Copies an older version left in the store go with the next clean load.
    auto& context = StorageManager::sharedStorageManager().managedObjectContext();
    for (int i = 0; i < 2; ++i) {
        // The copies bypass the merge and carry the direction, time and day that make getFlights()
        // list them: "1" plus three times "2" gives the 4 asserted below.
        auto copy = std::dynamic_pointer_cast<Flight>(context.insert("Flight"));
        copy->setUniqueID("2");
        copy->setArr_dep("D");
        copy->setSchedule_time(homeTime(2026, 12, 16, 8));
        copy->setFlight_date("20261216");
    }
    ASSERT_TRUE(context.save());
    ASSERT_EQ(storedIDs().size(), 4u);
    serve({departure("1", homeTime(2026, 12, 16, 7)), departure("2", homeTime(2026, 12, 16, 8))});
    ASSERT_TRUE(load());
    EXPECT_EQ(storedIDs(), (std::vector<std::string>{"1", "2"}));

    // A key stored under the other direction is the same flight: the arrivals' load moves it.
    FeedFlight arrival = departure("2", homeTime(2026, 12, 16, 8));
    arrival.arrDep = "A";
    serve({arrival});
    // Only the arrivals are loaded here, yet "2" must also vanish from the departures: the record
    // found by its key changes direction, and no second one is inserted.
    ASSERT_TRUE(load(0, false));
    EXPECT_EQ(storedIDs(0, false), std::vector<std::string>{"2"});
    EXPECT_EQ(storedIDs(), std::vector<std::string>{"1"});
}

TEST_F(LoadFlightsOperationTest, BrokenRepliesFailAndLeaveTheStoreAsItWas)
{
    serve({departure("1", homeTime(2026, 12, 16, 7))});
    ASSERT_TRUE(load());
    struct Case {
        const char* name;
        standin::Fault fault;
    };
    // Each fault must end in a failure notice with the stored day unchanged. Truncation matters
    // most: taken for a shorter list, a cut-off reply would delete the flights behind the cut.
    for (const Case& broken : {Case{"500 with an XML body", {.serverError = true}},
                               Case{"not XML", {.malformedBody = true}},
                               Case{"truncated", {.truncatedBody = true}},
                               Case{"dropped connection", {.offline = true}}}) {
        SCOPED_TRACE(broken.name);
        standin.server().faults().set(standin::FlightFeedService::Path, broken.fault);
        EXPECT_FALSE(load());
        EXPECT_EQ(storedIDs(), std::vector<std::string>{"1"});
    }
}

TEST_F(LoadFlightsOperationTest, OfflineFailsWithTheOperationAsSender)
{
    foundation::Reachability::setForcedOffline(true);
    EXPECT_FALSE(load());
    // Nothing was loaded before, so the answer must be nil, not an empty list: a failed load does
    // not pass for a day without flights.
    EXPECT_FALSE(StorageManager::sharedStorageManager().getFlights(0, true));
}

TEST_F(LoadFlightsOperationTest, ABadUpdateSkipsThatFlightAndKeepsItAsStored)
{
    serve({departure("1", homeTime(2026, 12, 16, 7)), departure("2", homeTime(2026, 12, 16, 8))});
    ASSERT_TRUE(load());

    // The airline is required, but "1" is already stored, so only its update is dropped: gate 99
    // is not taken over and the old gate 12 and airline stay. The load still succeeds and updates
    // "2".
    FeedFlight noAirline = departure("1", homeTime(2026, 12, 16, 7), "99");
    noAirline.airline.clear();
    serve({noAirline, departure("2", homeTime(2026, 12, 16, 8), "20")});
    ASSERT_TRUE(load());
    auto& storage = StorageManager::sharedStorageManager();
    EXPECT_EQ(storedIDs(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(storage.getFlightByUniqueID("1")->gate(), "12");
    EXPECT_EQ(storage.getFlightByUniqueID("1")->airline(), "NX");
    EXPECT_EQ(storage.getFlightByUniqueID("2")->gate(), "20");
}

TEST_F(LoadFlightsOperationTest, ANewFlightMissingARequiredChildFailsTheWholeMerge)
{
    serve({departure("1", homeTime(2026, 12, 16, 7))});
    ASSERT_TRUE(load());
    // Here the flight without an airline is new, so there is no earlier record to fall back on and
    // the merge as a whole fails. Even the valid change of "1" to gate 30 is undone, which the
    // gate 12 below shows.
    FeedFlight noAirline = departure("2", homeTime(2026, 12, 16, 8));
    noAirline.airline.clear();
    serve({departure("1", homeTime(2026, 12, 16, 7), "30"), noAirline});
    EXPECT_FALSE(load());
    EXPECT_EQ(StorageManager::sharedStorageManager().getFlightByUniqueID("1")->gate(), "12");

    // The failed merge's half-written records never reach a later save.
    serve({departure("1", homeTime(2026, 12, 16, 7))});
    ASSERT_TRUE(load());
    EXPECT_EQ(storedIDs(), std::vector<std::string>{"1"});
}

TEST_F(LoadFlightsOperationTest, ACancelledSlowLoadPostsNothingAndStoresNothing)
{
    serve({departure("1", homeTime(2026, 12, 16, 7))});
    // The delay keeps the first load from completing before cancel() is called; the fault is
    // cleared afterwards so that the second load is answered at once.
    standin.server().faults().set(standin::FlightFeedService::Path, {.delayMs = 400});
    auto slow = LoadFlightsOperation::dataParserOperationWithFromTime(24, 24, true, 0);
    DataParserRequestsQueue::sharedDataParserRequestsQueue().addOperation(slow);
    slow->cancel(); // the board's next window cancels it
    standin.server().faults().clear(standin::FlightFeedService::Path);
    ASSERT_TRUE(load());
    // The single notice is the second load's. One from the cancelled load would make it 2.
    EXPECT_EQ(finished.count(), 1u);
    EXPECT_EQ(storedIDs(), std::vector<std::string>{"1"});
}

// Leaving while a feed load is under way: the load is cancelled at once rather than at its slow
// reply, its worker joined, nothing posted and nothing stored; the queue works again afterwards.
TEST_F(LoadFlightsOperationTest, ShuttingDownCancelsAMergeUnderWayAndJoinsItsWorker)
{
    serve({departure("1", homeTime(2026, 12, 16, 7))});
    // A reply a minute away: shutdown has to break off the waiting request, not sit it out.
    standin.server().faults().set(standin::FlightFeedService::Path, {.delayMs = 60000});
    auto operation = LoadFlightsOperation::dataParserOperationWithFromTime(24, 24, true, 0);
    auto& queue = DataParserRequestsQueue::sharedDataParserRequestsQueue();
    queue.addOperation(operation);
    // Waits until a worker has taken the operation. Shutting down earlier would only drop a
    // waiting one and leave the running case untested.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return operation->isExecuting(); }));

    foundation::OperationQueue::shutDownAll();
    EXPECT_TRUE(operation->isCancelled());
    EXPECT_TRUE(operation->isFinished());
    EXPECT_EQ(queue.operationsQueue().operationCount(), 0u);
    EXPECT_EQ(finished.count(), 0u);
    // Checked before the fault is lifted and another load runs, so a record written by the
    // cancelled load could not hide behind that load's result.
    EXPECT_EQ(storedIDs(), std::vector<std::string>{});

    standin.server().faults().clear(standin::FlightFeedService::Path);
    ASSERT_TRUE(load());
    EXPECT_EQ(storedIDs(), std::vector<std::string>{"1"});
}

TEST_F(LoadFlightsOperationTest, DeparturesAndArrivalsMergeSideBySide)
{
    FeedFlight arrival = departure("A1", homeTime(2026, 12, 16, 11));
    arrival.arrDep = "A";
    // Both flights have the same time and stand in one served list, so only the direction
    // separates them. Each merge deletes what its reply lacks, and neither may delete the other
    // direction's flight.
    serve({departure("D1", homeTime(2026, 12, 16, 11)), arrival});
    auto& queue = DataParserRequestsQueue::sharedDataParserRequestsQueue();
    queue.addOperation(LoadFlightsOperation::dataParserOperationWithFromTime(24, 24, true, 0));
    queue.addOperation(LoadFlightsOperation::dataParserOperationWithFromTime(24, 24, false, 0));
    ASSERT_TRUE(finished.waitFor(2));
    EXPECT_EQ(storedIDs(0, true), std::vector<std::string>{"D1"});
    EXPECT_EQ(storedIDs(0, false), std::vector<std::string>{"A1"});
}

} // namespace

namespace {

// Runs `condition` checks without serving the main loop, so that workers waiting in a save stay
// waiting; false after `seconds`.
bool waitWithoutServing(const std::function<bool()>& condition, double seconds = 10)
{
    // Measured on the steady clock, which does not depend on the clock the tests set. The
    // condition is tested before the deadline, so one that already holds succeeds even with 0
    // seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace

// Two merges of the same day at once on the real clock, both having read the stored day before
// either saves: the earlier reply's merge saves first, the later one's second. The flight the
// later reply lists ends with its values, whatever the earlier merge did to it.
TEST(LoadFlightsOperationRaceTest, TwoMergesAtOnceEndWithTheLaterReplysValues)
{
    testsupport::TempAppDir dir;
    // The fixture's fixed clock is not used here, and no server either, since the replies are
    // passed in as text. Flight times are therefore taken from the actual home day; a fixed date
    // would fall outside day 0.
    testsupport::RealClock realClock;
    coretest::NoticeRecorder finished{DataOperationDidFinish};
    auto today = standin::HomeDay::containing(foundation::Clock::now());
    auto body = [&](std::vector<FeedFlight> flights) {
        return standin::FlightFeedService::feedXml(flights, foundation::Clock::now());
    };
    struct Case {
        const char* earlier;
        std::vector<FeedFlight> earlierReply;
    };
    // In the first case the earlier merge deletes "X" after the later one has read it, so the
    // later save must bring it back. In the second it sets gate "A1", which the later save must
    // overwrite with "B2".
    const Case cases[] = {
        {"the earlier reply drops the flight", {departure("other", today.at(9, 0))}},
        {"the earlier reply changes the flight", {departure("other", today.at(9, 0)), departure("X", today.at(12, 0), "A1")}},
    };
    auto& storage = StorageManager::sharedStorageManager();
    for (const Case& race : cases) {
        SCOPED_TRACE(race.earlier);
        std::size_t before = finished.count();
        // Puts "X" into the store with gate "10" before the threads start. This merge posts a
        // notice of its own, the first of the three awaited below.
        LoadFlightsOperation::dataParserOperationWithFromTime(24, 24, true, 0)->mergeReply(
            body({departure("other", today.at(9, 0)), departure("X", today.at(12, 0), "10")}));
        ASSERT_EQ(storage.getFlightByUniqueID("X")->gate(), "10");

        auto merge = [](std::string reply) {
            return std::thread([reply = std::move(reply)] {
                LoadFlightsOperation::dataParserOperationWithFromTime(24, 24, true, 0)->mergeReply(reply);
            });
        };
        // A merge on a worker hands its save to the main loop and waits there, so the number of
        // posted tasks tells how many merges have read the store and stand before their save.
        auto waitingSaves = [] { return foundation::RunLoop::main().busyWith(); };
        std::thread earlier = merge(body(race.earlierReply));
        // The main loop is not served meanwhile, so the earlier merge is held at its save. Only
        // then does the later one start: both read the old state, and their saves are queued in a
        // known order.
        ASSERT_TRUE(waitWithoutServing([&] { return waitingSaves() == "1 posted task"; })) << waitingSaves();
        std::thread later = merge(body({departure("other", today.at(9, 0)), departure("X", today.at(12, 0), "B2")}));
        ASSERT_TRUE(waitWithoutServing([&] { return waitingSaves() == "2 posted tasks"; })) << waitingSaves();

        // Waiting for the notices serves the main loop, which lets the two saves run. It has to
        // come before the joins, since a join would block the very thread the workers are waiting
        // for.
        EXPECT_TRUE(finished.waitFor(before + 3));
        earlier.join();
        later.join();
        for (std::size_t n = before; n < finished.count(); ++n)
            EXPECT_TRUE(finished.all()[n].userInfo.at(DataOperationSuccessKey).boolValue());
        auto stored = storage.getFlightByUniqueID("X");
        ASSERT_TRUE(stored) << "the later reply's flight is stored";
        EXPECT_EQ(stored->gate(), "B2");
        // "other" and "X", once each: bringing back or updating "X" must not leave a second copy.
        EXPECT_EQ(storage.getFlights(0, true)->size(), 2u);
    }
}
