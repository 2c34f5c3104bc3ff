#pragma once
// One refresh pass over the tracked flights at a time: drops the flights whose day has passed,
// asks the per-flight feed for each flight due within the coming week (one MyFlightsRequest per
// flight) and reports every request's outcome to its delegate. Main thread only; owned by the
// screen that refreshes through it, whose delegate it does not own. Requests still loading when
// it goes store their replies, but report to no one.

#include "core/MyFlight.h"
#include "flights/MyFlightsManagerDelegate.h"
#include "flights/MyFlightsRequest.h"
#include "platform/foundation/ScopedDelegation.h"

#include <memory>
#include <vector>

class MyFlightsManager : public MyFlightsRequestDelegate {
public:
    // Reads the tracked flights; starts nothing.
    explicit MyFlightsManager(MyFlightsManagerDelegate* delegate);
    MyFlightsManager(const MyFlightsManager&) = delete;
    MyFlightsManager& operator=(const MyFlightsManager&) = delete;

    // Cancels the pass before and starts a new one.
    void refresh();
    // Cancels every request of the pass; none of them reports.
    void cancel();

    MyFlightsManagerDelegate* delegate() const { return mDelegate; }
    // The tracked flights of the current pass.
    const std::vector<MyFlightRef>& data() const { return mData; }
    // The requests started and not yet reported.
    const std::vector<MyFlightsRequestRef>& todayRequests() const { return mTodayRequests; }

    void myFlightsRequest(MyFlightsRequest& request, bool responce) override;
    void loginFailedForMyFlightsRequest(MyFlightsRequest& request) override;

private:
    void addRequest(MyFlightsRequestRef request);
    void report(MyFlightsRequest& request, bool responce);

    MyFlightsManagerDelegate* mDelegate;
    std::vector<MyFlightRef> mData;
    std::vector<MyFlightsRequestRef> mTodayRequests;
    // One for each request of the pass, reported or not.
    std::vector<foundation::ScopedDelegation> mRequestDelegations;
};
