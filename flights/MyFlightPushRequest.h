#pragma once
// One subscribe (POST, JSON body) or unsubscribe (DELETE, query) of a tracked flight at the push
// subscription service. Made on the main thread, run on NotificationManager's queue. It holds its
// record only by store identifier, together with the wish it was made for, and on a reply confirms
// the record on the main thread only when it is still the record's newest request for that wish.
// The service's verdict is the reply's JSON `statusCode` (200 or 201); the HTTP status line is
// not consulted.

#include "core/BaseHTTPOperation.h"
#include "core/MyFlightNotification.h"
#include "platform/store/ObjectID.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class MyFlightPushRequest : public BaseHTTPOperation {
public:
    // nullptr (logged) for no record, or when the service's address or credential is not configured.
    static std::shared_ptr<MyFlightPushRequest> addFlightNotificationOperationForFlight(
        const MyFlightNotificationRef& notification, std::optional<std::int64_t> gracePeriodTime);
    static std::shared_ptr<MyFlightPushRequest> addFlightNotificationOperationForFlight(
        const MyFlightNotificationRef& notification);
    static std::shared_ptr<MyFlightPushRequest> removeFlightNotificationOperationForFlight(
        const MyFlightNotificationRef& notification);
    // The fields both kinds carry: the app's identity and the flight's number, direction and day.
    // Makes the installation's identifier on first use.
    static Fields requestDataForFlight(const MyFlightNotification& notification);
    // Every byte of the token as two lower-case hex digits; nullopt for an empty token.
    static std::optional<std::string> _utf8DeviceTokenEncodeing(const foundation::Bytes& token);
    // The service's verdict in a reply body: its `statusCode` when that is a whole number; nullopt
    // when the body is not a JSON object or the code is missing, fractional or out of range.
    static std::optional<long> statusCodeFromReply(std::string_view body);

    // Adds the token to the fields (nullopt or empty: logged, fields unchanged). Before the
    // request is queued.
    void setDeviceToken(const std::optional<foundation::Bytes>& token);

    const store::ObjectID& myFlightNotificationID() const { return mMyFlightNotificationID; }
    // YES for a subscription, NO for an unsubscription.
    bool requestedStatus() const { return mRequestedStatus; }
    const Fields& fields() const { return mFields; }

    void start() override;
    void loadingFinished() override;

protected:
    bool acceptsStatusCode(long) const override { return true; }

private:
    MyFlightPushRequest(int requestType, std::string url, Fields fields, Fields headers, store::ObjectID notification,
                        bool requestedStatus);
    // Main thread: marks the record confirmed (deleting it once its unsubscription is confirmed
    // and its flight gone) when this request still speaks for the record's wish.
    void confirm();

    Fields mFields;
    store::ObjectID mMyFlightNotificationID;
    bool mRequestedStatus;
};
using MyFlightPushRequestRef = std::shared_ptr<MyFlightPushRequest>;
