/*
 * Finds or creates the one notification record of a tracked flight and refreshes the identity
 * copied into it. The copies are taken through the link to the flight, so the link must be set
 * before update runs.
 */
#include "core/MyFlightNotification.h"

#include "core/MyFlight.h"
#include "platform/foundation/Log.h"
#include "platform/store/Context.h"

std::optional<std::string> MyFlightNotification::optionalText(std::string_view attribute) const
{
    const foundation::Value& text = value(attribute);
    if (text.isNull())
        return std::nullopt;
    return text.stringValue();
}

std::shared_ptr<MyFlight> MyFlightNotification::myFlight()
{
    return std::dynamic_pointer_cast<MyFlight>(relatedOne("myFlight"));
}

void MyFlightNotification::setMyFlight(const std::shared_ptr<MyFlight>& flight)
{
    setRelatedOne("myFlight", flight);
}

MyFlightNotificationRef MyFlightNotification::notificationForMyFlight(const std::shared_ptr<MyFlight>& flight,
                                                                      store::Context& context)
{
    if (!flight) {
        foundation::logError("+[MyFlightNotification notificationForMyFlight:inContext:]", "myFlight == nil");
        return nullptr;
    }
    // An existing record is reused, so repeated calls for a flight keep its status and synched
    // values and add no second record.
    MyFlightNotificationRef notification = flight->notification();
    if (!notification) {
        notification = std::dynamic_pointer_cast<MyFlightNotification>(context.insert("MyFlightNotification"));
        // Also reached when the inserted object is not of this class.
        if (!notification)
            return nullptr;
        notification->setMyFlight(flight);
    }
    notification->update();
    return notification;
}

void MyFlightNotification::update()
{
    auto flight = myFlight();
    // Once the flight is gone, the last copies stay untouched.
    if (!flight)
        return;
    setValue("direction", flight->value("arr_dep"));
    setValue("flightId", flight->value("flight_id"));
    setValue("scheduleTime", flight->value("flight_date"));
}
