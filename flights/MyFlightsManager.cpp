/*
 * Reloads the tracked flights from the store and sorts them by the days left until their time.
 * Near flights get a request each, and past ones leave both the store and mData. Both callbacks of
 * a request end in report(), which takes it off mTodayRequests before telling the delegate.
 * Delegations stay in mRequestDelegations until the next cancel().
 */
#include "flights/MyFlightsManager.h"

#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"

#include <algorithm>
#include <optional>

namespace {

// The time that places a flight on its day: a delayed flight's new time when the feed gave one.
std::optional<foundation::Date> timeOfFlight(const MyFlight& flight)
{
    // Both conditions count: status "E" without a status time falls back to the schedule.
    if (flight.status() == "E" && flight.status_time())
        return flight.status_time();
    return flight.schedule_time();
}

} // namespace

MyFlightsManager::MyFlightsManager(MyFlightsManagerDelegate* delegate)
    : mDelegate(delegate)
    , mData(StorageManager::sharedStorageManager().getAllMyFlights().value_or(std::vector<MyFlightRef>{}))
{
}

void MyFlightsManager::refresh()
{
    cancel();
    StorageManager& storage = StorageManager::sharedStorageManager();
    mData = storage.getAllMyFlights().value_or(std::vector<MyFlightRef>{});
    const foundation::Date now = foundation::Clock::now();
    std::vector<MyFlightRef> passed;
    for (const auto& flight : mData) {
        auto time = timeOfFlight(*flight);
        if (!time) {
            foundation::logError2("-[MyFlightsManager refresh]", "no time for tracked flight " + flight->flight_id());
            // The flight stays in mData and in the store, but gets no request in this pass.
            continue;
        }
        // Day differences 0 to 6 are requested; -1 is dropped, while 7 is kept without a request.
        const long days = Utils::differenceInDays(now, *time);
        if (days < 0)
            passed.push_back(flight);
        else if (days <= 6)
            addRequest(MyFlightsRequest::initRequestForDeparture(flight->arr_dep() == "D", flight->flight_id(), *time, this));
    }
    // Removal waits for its own loop because erasing from mData would invalidate the iteration
    // above.
    for (const auto& flight : passed) {
        storage.removeMyFlight(flight);
        std::erase(mData, flight);
    }
    if (mTodayRequests.empty() && mDelegate)
        mDelegate->myFlightsManager(*this, nullptr, true);
}

void MyFlightsManager::cancel()
{
    // A cancelled request never reports, so it must not wait in the list for a report.
    for (const auto& request : mTodayRequests)
        request->cancel();
    mTodayRequests.clear();
    mRequestDelegations.clear();
}

void MyFlightsManager::addRequest(MyFlightsRequestRef request)
{
    // Must come before the push, whose move leaves `request` empty.
    mRequestDelegations.emplace_back(request, this, &MyFlightsRequest::setDelegate);
    mTodayRequests.push_back(std::move(request));
}

void MyFlightsManager::myFlightsRequest(MyFlightsRequest& request, bool responce)
{
    report(request, responce);
}

void MyFlightsManager::loginFailedForMyFlightsRequest(MyFlightsRequest& request)
{
    report(request, false);
}

void MyFlightsManager::report(MyFlightsRequest& request, bool responce)
{
    // Taken out first: the delegate may refresh or free this manager from inside its call.
    auto reported = std::ranges::find(mTodayRequests, &request, &MyFlightsRequestRef::get);
    // Holds the request alive through the delegate call, even if a refresh inside it clears the
    // lists. No member is touched after that call.
    MyFlightsRequestRef keep;
    if (reported != mTodayRequests.end()) {
        keep = std::move(*reported);
        mTodayRequests.erase(reported);
    }
    if (mDelegate)
        mDelegate->myFlightsManager(*this, &request, responce);
}
