// The tracked-flight operations of StorageManager.

#include "core/StorageManager.h"

#include "core/CoreDataUtils.h"
#include "core/MyFlightNotification.h"
#include "core/TrackedFlightSubscriber.h"
#include "core/Utils.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/services/Analytics.h"
#include "platform/xml/Node.h"

namespace {

// Keeps the store's MyFlight records, where a flight is identified by its number, its day as text
// and its direction, "D" or "A". The three ways of saving a flight look that triple up through
// hasInMyFlights before inserting, so a flight already found gets no second record. Both
// setMyFlight overloads save first and then ask for notifications, while the XML path saves only.
// Reading has a side effect: getMyFlights removes finished flights as it goes, and updateMyFlights
// inherits that because it takes its list from there.
constexpr const char* FlightAttributes[] = {"uniqueID", "dom_int", "airline", "flight_id", "arr_dep",
                                            "airport", "check_in", "belt", "belt_status", "gate",
                                            "gate_status", "schedule_time", "status", "status_time",
                                            "flight_date"};

// A feed field is a code, read without the indentation around it.
std::string childText(const xml::Node& element, std::string_view name)
{
    // A missing child and a blank one both read as an empty string, so setMyFlightFromXml asks
    // firstChild itself wherever the difference matters.
    auto child = element.firstChild(name);
    return child ? child->trimmedText() : std::string();
}

void logFlightAdded(bool departure)
{
    services::Analytics::logEvent("MY_FLIGHT_ADDED", {{"DIRECTION", departure ? "DEPARTURE" : "ARRIVAL"}});
}

void subscribe(const MyFlightRef& flight)
{
    // The shared subscriber may be null; the flight then stays tracked, only without a
    // notification request.
    if (auto* subscriber = TrackedFlightSubscriber::shared())
        subscriber->addNotificationForFlight(flight);
}

} // namespace

// Matches on text equality, so the day must be written exactly as it was stored. Null covers a
// failed fetch as well as no match.
MyFlightRef StorageManager::hasInMyFlights(const std::string& flightNumber, const std::string& day, bool isDep)
{
    store::FetchRequest request{"MyFlight", store::Predicate::allOf({store::Predicate::equal("flight_id", flightNumber),
                                                                     store::Predicate::equal("flight_date", day),
                                                                     store::Predicate::equal("arr_dep", isDep ? "D" : "A")})};
    request.limit = 1;
    auto found = managedObjectContext().fetchOrNil(request);
    if (!found || found->empty())
        return nullptr;
    return std::dynamic_pointer_cast<MyFlight>(found->front());
}

// Tracks a feed flight, or refreshes the record that already stands for it. A future flight saved
// earlier under the same number, day and direction is found here and filled in place, its
// placeholder airport and absent uniqueID being overwritten.
void StorageManager::setMyFlight(Flight& flight)
{
    const bool departure = flight.arr_dep() == "D";
    MyFlightRef tracked = hasInMyFlights(flight.flight_id(), flight.flight_date(), departure);
    if (!tracked)
        tracked = std::dynamic_pointer_cast<MyFlight>(managedObjectContext().insert("MyFlight"));
    if (!tracked)
        return;
    // The copy goes by attribute name, so each name in the list must exist on both Flight and
    // MyFlight.
    for (const char* attribute : FlightAttributes)
        tracked->setValue(attribute, flight.value(attribute));
    // The airport object is not among the copied attributes and has to be carried over separately.
    tracked->setMyFlightAirport(flight.flightAirport());
    saveContext();
    subscribe(tracked);
    logFlightAdded(departure);
}

// Tracks a flight known only by number and date. False means either that it is already tracked, in
// which case the record is left untouched, or that no record could be inserted.
bool StorageManager::setMyFlight(foundation::Date date, const std::string& flightNumber, bool isDep)
{
    // The day goes through the same formatter as in setMyFlightFromXml, which lets a later feed
    // element for this flight find the record.
    const std::string day = Utils::dateFormatter().string(date);
    if (hasInMyFlights(flightNumber, day, isDep))
        return false;
    auto tracked = std::dynamic_pointer_cast<MyFlight>(managedObjectContext().insert("MyFlight"));
    if (!tracked)
        return false;
    tracked->setFlight_id(flightNumber);
    tracked->setArr_dep(isDep ? "D" : "A");
    tracked->setSchedule_time(date);
    tracked->setFlight_date(day);
    tracked->setAirport(MyFlight::FutureFlightAirport);
    saveContext();
    logFlightAdded(isDep);
    services::Analytics::logEvent("FUTURE_FLIGHT_ADDED");
    subscribe(tracked);
    return true;
}

void StorageManager::removeMyFlight(const MyFlightRef& flight)
{
    if (!flight || CoreDataUtils::countForEntityNamed("MyFlight", managedObjectContext()) == 0)
        return;
    // The unsubscription is asked for while the record still carries the flight's identity.
    if (auto* subscriber = TrackedFlightSubscriber::shared())
        subscriber->removeNotificationForFlight(flight);
    // The record is deleted through the context it belongs to; one that belongs to none has
    // nothing to delete.
    if (store::Context* owner = flight->context())
        owner->deleteObject(flight);
    saveContext();
}

// Copies only the status from the feed flights to the tracked ones; gate, belt and times stay as
// they were.
void StorageManager::updateMyFlights()
{
    if (CoreDataUtils::countForEntityNamed("MyFlight", managedObjectContext()) == 0)
        return;
    // Set once a feed flight is matched, even if its status is unchanged. Removals made inside
    // getMyFlights are saved by removeMyFlight and do not depend on it.
    bool found = false;
    for (const auto& tracked : getMyFlights().value_or(std::vector<MyFlightRef>{})) {
        // A future flight has no feed identity yet.
        if (tracked->uniqueID().empty())
            continue;
        if (FlightRef flight = getFlightByUniqueID(tracked->uniqueID())) {
            tracked->setValue("status", flight->value("status"));
            found = true;
        }
    }
    if (found)
        saveContext();
}

// Builds or refreshes a tracked flight from a feed element, and returns the reason as text when
// the element is refused. No notification is requested and no analytics event is logged here.
std::expected<MyFlightRef, StorageManager::RecordError> StorageManager::setMyFlightFromXml(const xml::Node& element,
                                                                                          bool forDeparture)
{
    constexpr const char* method = "-[StorageManager setMyFlightFromXml:forDeparture:]";
    // Checked before anything is written, so a broken element changes nothing.
    for (const char* name : {"arr_dep", "flight_id", "schedule_time", "dom_int", "airline"}) {
        if (!element.firstChild(name)) {
            foundation::logError2(method, std::string("missing child ") + name);
            return std::unexpected(std::string("missing child ") + name);
        }
    }
    const std::string direction = childText(element, "arr_dep");
    // The element must agree with the list the caller is reading: "A" with forDeparture true gives
    // false != true and is refused.
    if ((direction == "D") != forDeparture) {
        foundation::logError2(method, "isReallyDep != isDepature");
        return std::unexpected("isReallyDep != isDepature");
    }
    auto scheduled = Utils::dateFromDateTimeString(childText(element, "schedule_time"));
    if (!scheduled) {
        foundation::logError2(method, "unreadable schedule_time");
        return std::unexpected("unreadable schedule_time");
    }
    const std::string number = childText(element, "flight_id");
    const std::string day = Utils::dateFormatter().string(*scheduled);

    MyFlightRef tracked = hasInMyFlights(number, day, forDeparture);
    if (!tracked)
        tracked = std::dynamic_pointer_cast<MyFlight>(managedObjectContext().insert("MyFlight"));
    if (!tracked)
        return std::unexpected("no MyFlight entity");

    // Without the attribute the record gets an empty uniqueID, and updateMyFlights then passes
    // over it.
    tracked->setUniqueID(element.attribute("uniqueID").value_or(""));
    tracked->setDom_int(childText(element, "dom_int"));
    tracked->setAirline(childText(element, "airline"));
    tracked->setFlight_id(number);
    tracked->setArr_dep(direction);
    // The via airport takes precedence over the plain one when both are present.
    auto airport = element.firstChild("via_airport");
    if (!airport)
        airport = element.firstChild("airport");
    tracked->setAirport(airport ? airport->trimmedText() : std::string());
    // These children are optional, and an absent one leaves the value from an earlier element in
    // place.
    for (const char* name : {"check_in", "belt", "belt_status", "gate", "gate_status"})
        if (auto child = element.firstChild(name))
            tracked->setValue(name, child->trimmedText());
    tracked->setSchedule_time(scheduled);
    // Without a status element, the earlier status and its time are kept.
    if (auto status = element.firstChild("status")) {
        tracked->setStatus(status->attribute("code").value_or(""));
        tracked->setStatus_time(Utils::dateFromDateTimeString(status->attribute("time").value_or("")));
    }
    tracked->setFlight_date(day);
    saveContext();
    return tracked;
}

// Sorted by schedule_time, finished flights included. An empty optional means the fetch failed; no
// records gives an empty vector.
std::optional<std::vector<MyFlightRef>> StorageManager::getAllMyFlights()
{
    auto all = managedObjectContext().fetchOrNil({"MyFlight", {}, store::SortKey{"schedule_time", true}});
    if (!all)
        return std::nullopt;
    return CoreDataUtils::as<MyFlight>(*all);
}

std::optional<std::vector<MyFlightRef>> StorageManager::getMyFlights()
{
    auto all = getAllMyFlights();
    if (!all)
        return std::nullopt;
    std::vector<MyFlightRef> running;
    // The loop walks its own fetched vector, so deleting records from the store does not disturb
    // it.
    for (const auto& tracked : *all) {
        if (tracked->isFinished(foundation::Clock::now()))
            removeMyFlight(tracked);
        else
            running.push_back(tracked);
    }
    return running;
}
