#pragma once
// Keeps the push subscription service in step with the tracked flights: one MyFlightNotification
// per flight says whether a subscription is wanted and whether the service confirmed it; requests
// that are not confirmed stay pending until the next resync (launch and every return to the
// foreground), so the service converges without a retry timer. Holds the device token and the
// user's push choices in the user defaults.
//
// Process-wide, made on first use and never freed; it installs itself as the store's
// TrackedFlightSubscriber when made. Every operation is called on the main thread and works on the
// main context. Requests run one at a time on the manager's own queue, so the service sees a
// record's requests in the order they were made.

#include "core/MyFlight.h"
#include "core/MyFlightNotification.h"
#include "core/RequestOperationsManager.h"
#include "core/TrackedFlightSubscriber.h"
#include "flights/MyFlightPushRequest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/store/ObjectID.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// Posted on the main thread when pushes are turned on or off; user info PushStatusKey: the new flag.
inline constexpr const char* PushStatusChangedNotification = "PushStatusChangedNotification";
inline constexpr const char* PushStatusKey = "status";

class NotificationManager : public RequestOperationsManager, public TrackedFlightSubscriber {
public:
    static NotificationManager& sharedNotificationManager();
    // Tests: when the manager has been made, drops the requests waiting for a token, cancels those
    // queued and forgets which is whose newest, so no request of an earlier case's records reaches
    // a later case's push service. Main thread.
    static void resetForTesting();

    // Stores the token and sends every request that waited for one. A token other than the stored
    // one makes the confirmed subscriptions unconfirmed, so the next resync sends the new token.
    void setDeviceToken(const foundation::Bytes& deviceToken);
    // The stored token; nullopt until the first one is delivered.
    std::optional<foundation::Bytes> deviceToken() const;

    void setPushStatus(bool pushesOn);
    bool isPushesOn() const;

    // A subscription is wanted for the flight (nothing while pushes are off).
    void addNotificationForFlight(const MyFlightRef& flight) override;
    // An unsubscription is wanted; the request goes at once, token or not.
    void removeNotificationForFlight(const MyFlightRef& flight) override;
    // Sends every unconfirmed record again and, with pushes on, subscribes flights without a record.
    void updatePushStatusAllMyFlights();
    void addNotificationsForAllMyFlight();
    void removeNotificationsForAllMyFlights();

    // The grace time sent with new subscriptions (minutes); nullopt when off.
    void addGracePeriod(std::int64_t gracePeriod);
    void removeGracePeriod();
    std::optional<std::int64_t> gracePeriod() const;
    static std::int64_t defaultGracePeriodTime() { return 5; }

    // Requests made while no device token is known, in the order made.
    const std::vector<MyFlightPushRequestRef>& delayedOperations() const { return mDelayedOperations; }

    // Whether the request is the newest one made for its record; a reply to an older one says
    // nothing about the record's current wish.
    bool isLatestRequest(const MyFlightPushRequest& request) const;
    // The record is gone: no reply speaks for it any more.
    void forgetRequests(const store::ObjectID& notification);

private:
    enum class WhenNoToken { Wait, SendAtOnce };

    NotificationManager();
    foundation::Value managerDictionary() const;
    void storeManagerValue(const std::string& key, const foundation::Value& value);
    // Records the request as its record's newest (dropping an older one still waiting) and queues
    // it, or keeps it until a token arrives.
    void issue(MyFlightPushRequestRef request, WhenNoToken whenNoToken);
    void subscribe(const MyFlightNotificationRef& notification);
    void unsubscribe(const MyFlightNotificationRef& notification, WhenNoToken whenNoToken);
    void markWanted(bool status);
    void markSubscriptionsUnconfirmed();

    std::vector<MyFlightPushRequestRef> mDelayedOperations;
    std::map<store::ObjectID, std::weak_ptr<MyFlightPushRequest>> mLatestRequests;
    foundation::ObserverTokenRef mForegroundObserver;
};
