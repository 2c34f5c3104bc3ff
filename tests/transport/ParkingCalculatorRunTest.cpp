// The calculator and the zone table driven as the parking screen drives them, against the stand-in's
// price services: what a run sends, what the replies show, and when the loading indicator stops.

#include "transport/ParkingCalculator.h"

#include "core/StorageManager.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "standin/ParkingService.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "transport/ProxyService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using standin::ParkingService;

// 2026-03-28 09:00 UTC (10:00 in Oslo) for 51 hours, across the night the clocks move on.
const foundation::Date Start = foundation::Date::fromTimeIntervalSince1970(1774688400);
// Midnight to midnight arithmetic misses the spring change: 10:00 on the 28th plus 51 elapsed
// hours would read 13:00 on the 30th, but an hour is skipped that night, so Oslo clocks show
// 14:00.
const foundation::Date End = Start.addingTimeInterval(51 * 3600);
// Positions, not house numbers: each house number asked for is 1100 plus the position, so 10
// stands for 1110. Positions 8 and 9 have no car park and are never requested.
const std::size_t Zones[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11};

// The screen's side: replies sorted by kind, failures to the kept prices, every ending counted.
struct Screen : ProxyDelegate {
    ParkingZoneTable table;
    ParkingCalculator calculator;
    // Counts the endings that brought the open requests to zero, not the endings themselves.
    int indicatorStops = 0;
    int failures = 0;

    void authorizedWithData(const std::vector<ProxyRow>& rows) override
    {
        // Both services report to this one delegate, so the shape of the first row is all that
        // tells the replies apart. An empty reply goes to the table.
        if (ParkingCalculator::isCalculatorReply(rows))
            calculator.applyReply(rows);
        else
            table.applyPriceList(rows);
        // Runs for both kinds of reply, after the rows are applied. A price list request must
        // therefore be counted with requestSent beforehand, or its ending is taken off the
        // calculator's requests.
        ended();
    }
    void failedWithReason(const std::string&) override
    {
        ++failures;
        // A failed calculator request comes here too, so the table is refilled from storage up to
        // ten times in a failed run. The calculator's own prices are left as they were.
        table.applyStoredFallback();
        ended();
    }
    // Drops the whole count at once without adding an indicator stop.
    void disconnected() override { calculator.disconnected(); }
    void ended()
    {
        if (calculator.requestEnded())
            ++indicatorStops;
    }
};

class ParkingCalculatorRunTest : public ::testing::Test {
protected:
    ParkingCalculatorRunTest()
    {
        foundation::RunLoop::main();
        // The storage manager is shared by the whole process, so prices kept by an earlier test
        // would otherwise turn up in the fallback.
        storage.clearParkingZonesiPhone();
    }

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    StorageManager& storage = StorageManager::sharedStorageManager();
    // Declared before the two services because both are given its address; members are destroyed
    // in reverse, so the screen outlives them.
    Screen screen;
    ProxyService priceList{endpoint(ParkingService::PriceList), ProxyService::userName(), ProxyService::password(),
                           &screen};
    ProxyService calculator{endpoint(ParkingService::Calculator), ProxyService::CalculatorNamespace,
                            ProxyService::userName(), ProxyService::password(), &screen};

    // This case's own stand-in: the configuration keeps the address of the first one a process starts.
    std::string endpoint(const char* webService)
    {
        return standin.url(ParkingService::Path) + "?server=epn17&webService=" + webService;
    }

    // Until nothing is outstanding and what the last reply posted has run.
    void settle()
    {
        // A failed assertion here returns from settle only; the calling test still goes on to its
        // own checks.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return screen.calculator.activeRequestsCount() == 0; }, 30));
        foundation::RunLoop::main().runUntilIdle();
    }
    static std::string priceOf(std::size_t zone, foundation::Date start, foundation::Date end)
    {
        // The expected price comes from elapsed seconds, so the stay across the clock change is
        // charged as 51 hours, whatever the wall clock shows.
        return std::to_string(ParkingService::priceOfStay(int(zone), end.timeIntervalSince(start))) + ",-";
    }
    // The envelopes that answered the login challenge (each request first goes without it).
    std::vector<standin::RecordedRequest> answered()
    {
        std::vector<standin::RecordedRequest> requests;
        for (auto& request : standin.server().requestLog().forPath(ParkingService::Path))
            if (request.header("Authorization"))
                requests.push_back(std::move(request));
        return requests;
    }
};

// Finds the first plain opening tag, without prefix or attributes, and returns the text up to the
// first matching closing tag. A missing tag gives an empty string, which then fails the comparison
// in the test.
std::string element(const std::string& body, const std::string& name)
{
    auto start = body.find("<" + name + ">");
    auto end = body.find("</" + name + ">");
    if (start == std::string::npos || end == std::string::npos)
        return {};
    // Skips the name and its two angle brackets: for P-Hus_No that is 8 + 2 = 10 characters.
    start += name.size() + 2;
    return body.substr(start, end - start);
}

TEST_F(ParkingCalculatorRunTest, ARunAsksEveryCarParkInAirportTime)
{
    {
        // In New York the stay starts at 05:00, so an envelope written in the device's zone could
        // not pass the 10:00 check below.
        testsupport::ScopedTimeZone device("America/New_York");
        screen.calculator.generatePrices(calculator, Start, End);
        // All ten are counted before the run loop turns, so an early reply cannot bring the count
        // to zero while others are still to be sent.
        EXPECT_EQ(screen.calculator.activeRequestsCount(), 10);
        settle();
    }

    auto requests = answered();
    ASSERT_EQ(requests.size(), 10u);
    // The requests may arrive in any order. Ten requests and ten different houses together prove
    // that each car park was asked exactly once.
    std::set<std::string> houses;
    for (const auto& request : requests) {
        houses.insert(element(request.body, "P-Hus_No"));
        EXPECT_EQ(element(request.body, "Fra_dato"), "2026-03-28T10:00:00.000");
        EXPECT_EQ(element(request.body, "Til_dato"), "2026-03-30T14:00:00.000");
        EXPECT_EQ(element(request.body, "Facility_No"), "0007001");
        EXPECT_EQ(element(request.body, "zTmpFyrFilter"), "ServicePrice");
    }
    EXPECT_EQ(houses, (std::set<std::string>{"1100", "1101", "1102", "1103", "1104", "1105", "1106", "1107",
                                             "1110", "1111"}));
    for (auto zone : Zones)
        EXPECT_EQ(screen.calculator.price(zone), priceOf(zone, Start, End)) << "P" << zone;
    EXPECT_EQ(screen.calculator.price(10), "540,-");
    EXPECT_EQ(screen.calculator.price(8), "-");
    EXPECT_EQ(screen.indicatorStops, 1);
    EXPECT_EQ(screen.failures, 0);
}

TEST_F(ParkingCalculatorRunTest, ASecondQuickRunShowsOnlyTheSecondStay)
{
    // Holding the replies keeps the first run's requests open when the second run starts.
    standin.server().faults().set(ParkingService::Path, {.delayMs = 200});
    // A week longer makes 219 hours against 51, so a price left over from the first run can be
    // told from the second's.
    const foundation::Date laterEnd = End.addingTimeInterval(7 * 86400);
    screen.calculator.generatePrices(calculator, Start, End);
    screen.calculator.generatePrices(calculator, Start, laterEnd);
    EXPECT_EQ(screen.calculator.activeRequestsCount(), 10) << "the first run's open requests are off the count";
    settle();
    // Until the first run's replies have come too: had they not been cancelled, they were heard.
    ASSERT_TRUE(standin.waitForAnswers(ParkingService::Path));

    for (auto zone : Zones)
        EXPECT_EQ(screen.calculator.price(zone), priceOf(zone, Start, laterEnd)) << "P" << zone;
    EXPECT_EQ(screen.indicatorStops, 1);
    EXPECT_EQ(screen.calculator.activeRequestsCount(), 0);
}

TEST_F(ParkingCalculatorRunTest, OfflineEveryRowKeepsItsDashAndTheIndicatorStopsOnce)
{
    foundation::Reachability::setForcedOffline(true);
    // generatePrices counts its own ten requests, but the price list is sent separately and has to
    // be counted by the caller, before it can end.
    screen.calculator.requestSent();
    ParkingZoneTable::requestPriceList(priceList);
    screen.calculator.generatePrices(calculator, Start, End);
    settle();
    // One price list and ten calculator requests, each failing once.
    EXPECT_EQ(screen.failures, 11);
    EXPECT_EQ(screen.indicatorStops, 1);
    for (auto zone : Zones) {
        EXPECT_EQ(screen.calculator.price(zone), "-") << "P" << zone;
        // Storage was cleared in the constructor, so the fallback has nothing to show and the dash
        // stays.
        EXPECT_EQ(screen.table.zone(zone).mPerHour, "-") << "P" << zone;
    }
    EXPECT_TRUE(answered().empty());
}

// Offline each request fails before it is sent, its failure still waiting on the run loop when a
// second run in the same turn cancels it: each request is counted off once, and the indicator stops.
TEST_F(ParkingCalculatorRunTest, TwoRunsInOneTurnOfflineLeaveNothingOutstanding)
{
    foundation::Reachability::setForcedOffline(true);
    screen.calculator.generatePrices(calculator, Start, End);
    screen.calculator.generatePrices(calculator, Start, End);
    EXPECT_EQ(screen.calculator.activeRequestsCount(), 10) << "the first run's ten are off the count";
    settle();
    // Only the second run's failures are heard. Had the first ten been cancelled but left on the
    // count, ten failures would bring 20 down to 10 and the indicator would never stop.
    EXPECT_EQ(screen.failures, 10);
    EXPECT_EQ(screen.indicatorStops, 1);
}

TEST_F(ParkingCalculatorRunTest, ReplyNamingAnotherCarParkChangesNothing)
{
    // Every request of the run gets this same reply, whichever car park it asked about.
    standin.server().service<ParkingService>().setReply(ParkingService::Calculator, ParkingService::Reply::House1108);
    screen.calculator.generatePrices(calculator, Start, End);
    settle();
    for (auto zone : Zones)
        EXPECT_EQ(screen.calculator.price(zone), "-") << "P" << zone;
    // An ignored reply still ends its request; otherwise the indicator would run on.
    EXPECT_EQ(screen.indicatorStops, 1);
}

TEST_F(ParkingCalculatorRunTest, PriceListFillsZonesAndAFailureLaterShowsWhatWasKept)
{
    EXPECT_EQ(screen.table.zone(2).mPerHour, "-");
    screen.calculator.requestSent();
    ParkingZoneTable::requestPriceList(priceList);
    settle();
    EXPECT_EQ(screen.table.zone(2).mPerHour, "30,-");
    EXPECT_EQ(screen.table.zone(2).mPerThreeWeek, "1900,-");
    EXPECT_EQ(screen.table.zone(11).mPerDay, "190,-");
    EXPECT_EQ(screen.table.zone(ParkingZoneTable::ShortTermPosition).mPerHour, "-");
    // Applying the list also stores it, which is what the second half of the test relies on.
    EXPECT_EQ(storage.getParkingZonesDetailsiPhone()->size(), 10u);
    EXPECT_EQ(screen.indicatorStops, 1);

    standin.server().service<ParkingService>().setReply(ParkingService::PriceList, ParkingService::Reply::Fault);
    // A new screen starts with an empty table, so any price it shows after the fault must come
    // from storage.
    Screen next;
    // The fixture's service reports to the first screen, so this one needs its own.
    ProxyService service(endpoint(ParkingService::PriceList), ProxyService::userName(), ProxyService::password(), &next);
    next.calculator.requestSent();
    ParkingZoneTable::requestPriceList(service);
    // settle watches the first screen's count and would return at once. The fallback and the
    // ending run in the same callback as the failure count, so both are done when this wait ends.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return next.failures == 1; }, 30));
    EXPECT_EQ(next.table.zone(2).mPerHour, "30,-");
    EXPECT_EQ(next.table.zone(10).mPerWeek, "1150,-");
    EXPECT_EQ(next.table.zone(ParkingZoneTable::ShortTermPosition).mPerHour, "-");
    EXPECT_EQ(next.indicatorStops, 1);
}

} // namespace
