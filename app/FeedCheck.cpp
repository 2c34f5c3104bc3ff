/*
 * Runs the name loads, then the two flight loads, and reports from the store. Observers on the
 * notification centre count what ends, and the run loop polls those counters until both have
 * arrived or the time is up. The result depends on the waits and the failure count, not on the
 * printed numbers, which can include rows stored earlier.
 */
#include "app/FeedCheck.h"

#include "core/CoreDataUtils.h"
#include "core/DataParserRequestsQueue.h"
#include "core/LoadAirportsOperation.h"
#include "core/LoadFlightsOperation.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"

#include <atomic>

namespace {

// A missing list and an empty one both print "0 stored"; otherwise at most three flights follow.
void printFlights(std::ostream& out, const char* title, const std::optional<std::vector<FlightRef>>& flights)
{
    out << title << ": " << (flights ? flights->size() : 0) << " stored\n";
    if (!flights)
        return;
    std::size_t shown = 0;
    for (const auto& flight : *flights) {
        // The count is compared before it grows, so flights 1 to 3 see 0, 1 and 2, and the fourth
        // ends the loop.
        if (shown++ == 3)
            break;
        out << "  " << Utils::timeFormatter().string(*flight->schedule_time()) << "  " << flight->flight_id() << "  "
            << flight->airportName() << "  " << flight->airlineName() << "\n";
    }
}

} // namespace

int FeedCheck::run(std::ostream& out, double timeoutSeconds)
{
    if (!foundation::Reachability::isInternetReachable()) {
        out << "No network: nothing loaded.\n";
        return 1;
    }
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Atomic, so an observer may count on another thread than the one polling. The callbacks hold
    // these by reference.
    std::atomic<int> namesLoaded{0};
    std::atomic<int> flightLoadsEnded{0};
    std::atomic<int> flightLoadsFailed{0};
    auto airportsToken = center.addObserver(QxaAirportsWasLoadedNotification, nullptr, [&](auto&) { ++namesLoaded; });
    auto airlinesToken = center.addObserver(QxaAirlinesWasLoadedNotification, nullptr, [&](auto&) { ++namesLoaded; });
    auto flightsToken = center.addObserver(DataOperationDidFinish, nullptr, [&](const foundation::Notification& notice) {
        // The failure is counted before the end: once the wait sees two ended loads, the failure
        // count is complete.
        if (!notice.userInfo.at(DataOperationSuccessKey).boolValue())
            ++flightLoadsFailed;
        ++flightLoadsEnded;
    });

    // Names first: the feed queue runs two at once in the order added, so the flights that follow
    // find the names stored.
    LoadAirportsOperation::loadAirports();
    LoadAirportsOperation::loadAirlines();
    auto& queue = DataParserRequestsQueue::sharedDataParserRequestsQueue();
    // Each wait has its own limit, so 30 seconds can become 60 in all. A timeout here still lets
    // the flights load, but the result will be 1.
    bool namesDone = foundation::RunLoop::main().runUntil([&] { return namesLoaded == 2; }, timeoutSeconds);
    queue.addOperation(LoadFlightsOperation::dataParserOperationWithFromTime(24, 24, true, 0));
    queue.addOperation(LoadFlightsOperation::dataParserOperationWithFromTime(24, 24, false, 0));
    bool flightsDone = foundation::RunLoop::main().runUntil([&] { return flightLoadsEnded == 2; }, timeoutSeconds);

    StorageManager& storage = StorageManager::sharedStorageManager();
    store::Context& context = storage.managedObjectContext();
    out << "Store: " << storage.store().file().string() << "\n";
    out << "Airports: " << CoreDataUtils::countForEntityNamed("Airport", context)
        << ", airlines: " << CoreDataUtils::countForEntityNamed("Airline", context) << "\n";
    printFlights(out, "Today's departures", storage.getFlights(0, true));
    printFlights(out, "Today's arrivals", storage.getFlights(0, false));
    bool ok = namesDone && flightsDone && flightLoadsFailed == 0;
    if (!ok)
        out << "Some loads failed or did not finish.\n";
    return ok ? 0 : 1;
}
