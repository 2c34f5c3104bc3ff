#pragma once
// The push subscription owner as the store's tracked-flight operations see it: told when a tracked
// flight is added and before one is removed. The flights subsystem's NotificationManager installs
// itself here when it is made (core sits beneath it and cannot call it directly); with none
// installed the calls are skipped. Main thread.

#include <memory>

class MyFlight;

class TrackedFlightSubscriber {
public:
    virtual ~TrackedFlightSubscriber() = default;

    virtual void addNotificationForFlight(const std::shared_ptr<MyFlight>& flight) = 0;
    virtual void removeNotificationForFlight(const std::shared_ptr<MyFlight>& flight) = 0;

    // The installed subscriber, or nullptr. The subscriber must outlive its installation.
    static TrackedFlightSubscriber* shared();
    static void setShared(TrackedFlightSubscriber* subscriber);
};
