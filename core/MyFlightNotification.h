#pragma once
// The push subscription state of one tracked flight: whether a subscription is wanted (`status`)
// and whether the service confirmed the request made for that wish (`synched`), with copies of the
// flight's identity so the unsubscription can still be sent after the flight is deleted.
// A record of the main store: used only on the thread of its context.

#include "platform/store/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace store { class Context; }
class MyFlight;

class MyFlightNotification : public store::Object {
public:
    bool status() const { return value("status").boolValue(); }
    void setStatus(bool wanted) { setValue("status", wanted); }
    bool synched() const { return value("synched").boolValue(); }
    void setSynched(bool confirmed) { setValue("synched", confirmed); }
    // nullopt when never set.
    std::optional<std::string> flightId() const { return optionalText("flightId"); }
    std::optional<std::string> scheduleTime() const { return optionalText("scheduleTime"); }
    std::optional<std::string> direction() const { return optionalText("direction"); }

    std::shared_ptr<MyFlight> myFlight();
    void setMyFlight(const std::shared_ptr<MyFlight>& flight);

    // The flight's record, made in `context` and linked when it has none, after update(); nullptr
    // (logged) for no flight.
    static std::shared_ptr<MyFlightNotification> notificationForMyFlight(const std::shared_ptr<MyFlight>& flight,
                                                                         store::Context& context);
    // Copies the linked flight's direction, number and day; nothing without a flight.
    void update();

private:
    std::optional<std::string> optionalText(std::string_view attribute) const;
};
using MyFlightNotificationRef = std::shared_ptr<MyFlightNotification>;
