/*
 * Holds the permission, the current fix and the list of living managers, and turns every change
 * into callbacks on the main run loop. A request or a settings change ends in
 * setAuthorizationStatus, which tells all managers and then starts or fails those that are
 * updating. New fixes and failures go to updating managers only while permission is granted.
 * Nothing calls a delegate directly: the tell methods queue a block that looks its manager up
 * again before touching it.
 */
#include "platform/services/LocationProvider.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationManager.h"
#include "platform/services/LocationManagerDelegate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace services {

namespace {

// Strips spaces at both ends and then demands that the whole rest be one finite number, so "12x",
// "inf" and an empty piece are refused. from_chars ignores the locale: the decimal sign is always
// a point.
std::optional<double> parseNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

LocationProvider& LocationProvider::shared()
{
    // Never deleted, so managers destroyed while the process exits can still detach.
    static LocationProvider* provider = new LocationProvider;
    return *provider;
}

LocationProvider::LocationProvider()
{
    configureFromEnvironment();
}

std::optional<Location> LocationProvider::parseSetting(std::string_view text)
{
    // Cuts at each comma and stops at the first bad piece. "48.1, 11.5,20" gives three values;
    // "48.1,11.5," fails because the piece after the last comma is empty.
    std::vector<double> values;
    while (true) {
        std::size_t comma = text.find(',');
        // Without a further comma the length is npos, and substr takes all that is left.
        auto value = parseNumber(text.substr(0, comma));
        if (!value)
            return std::nullopt;
        values.push_back(*value);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    if (values.size() != 3)
        return std::nullopt;
    // The time stays at its default here; startUpdates stamps the fix when it hands it out.
    Location location{{values[0], values[1]}, values[2], {}};
    if (!location.coordinate.isValid() || !location.hasValidAccuracy())
        return std::nullopt;
    return location;
}

void LocationProvider::configureFromEnvironment()
{
    m_status = AuthorizationStatus::NotDetermined;
    // Clearing the flag lets a new request be queued at once, while the new generation makes an
    // answer still in the queue do nothing. Managers are not told of the reset.
    m_requestPending = false;
    ++m_generation;
    m_location.reset();
    const char* setting = std::getenv("QXA_LOCATION");
    if (setting && *setting) {
        m_location = parseSetting(setting);
        if (!m_location)
            foundation::logError("services::LocationProvider", "QXA_LOCATION is not \"lat,lon,metres\": locating fails");
    }
    m_answer = m_location ? AuthorizationStatus::AuthorizedWhenInUse : AuthorizationStatus::Denied;
}

foundation::Error LocationProvider::makeError(LocationErrorCode code)
{
    const char* text = code == LocationErrorCode::Denied ? "The program may not locate the device."
                                                         : "The device's position is not known.";
    return {LocationErrorDomain, static_cast<long>(code), text};
}

void LocationProvider::attach(LocationManager& manager)
{
    m_managers.push_back(&manager);
}

void LocationProvider::detach(LocationManager& manager)
{
    std::erase(m_managers, &manager);
}

// Every report goes through the run loop and finds its manager again by address and serial, so a
// manager destroyed (or replaced at the same address) meanwhile hears nothing.

void LocationProvider::requestAuthorization()
{
    // Once decided, or while an answer is on its way, further requests add nothing, so several
    // managers asking together share one answer.
    if (m_status != AuthorizationStatus::NotDetermined || m_requestPending)
        return;
    m_requestPending = true;
    foundation::dispatchMain([this, generation = m_generation] {
        if (generation != m_generation)
            return; // reconfigured meanwhile
        m_requestPending = false;
        // The answer is read when the block runs, so a setRequestAnswer made after the request
        // still counts.
        setAuthorizationStatus(m_answer);
    });
}

void LocationProvider::setAuthorizationStatus(AuthorizationStatus status)
{
    // Setting the same status again tells nobody and restarts no updates.
    if (status == m_status)
        return;
    m_status = status;
    // Queued ahead of the fixes and failures below.
    tellStatus();
    // Walks a copy, so the loop does not depend on m_managers staying unchanged.
    for (LocationManager* manager : std::vector(m_managers)) {
        if (!manager->m_updating)
            continue;
        if (status == AuthorizationStatus::Denied)
            tellFailure(*manager, makeError(LocationErrorCode::Denied));
        else if (status == AuthorizationStatus::AuthorizedWhenInUse)
            startUpdates(*manager);
    }
}

void LocationProvider::tellStatus()
{
    // Captured by value: each change is reported with its own status, even if m_status has moved
    // on by the time the block runs.
    AuthorizationStatus status = m_status;
    for (LocationManager* manager : m_managers) {
        std::uint64_t serial = manager->m_serial;
        foundation::dispatchMain([this, manager, serial, status] {
            // The address must be looked up before the serial is read, because the pointer may
            // dangle until the list shows it is still attached. Unlike fixes and failures, a
            // status also reaches managers that are not updating.
            if (std::ranges::find(m_managers, manager) == m_managers.end() || manager->m_serial != serial)
                return;
            if (manager->m_delegate)
                manager->m_delegate->didChangeAuthorizationStatus(*manager, status);
        });
    }
}

void LocationProvider::startUpdates(LocationManager& manager)
{
    switch (m_status) {
    case AuthorizationStatus::NotDetermined:
        // The manager's updating flag is already set, and setAuthorizationStatus looks for it when
        // the answer comes.
        return; // the answer starts them
    case AuthorizationStatus::Denied:
        tellFailure(manager, makeError(LocationErrorCode::Denied));
        return;
    case AuthorizationStatus::AuthorizedWhenInUse:
        if (m_location) {
            // Stamps a copy, so each start reports the present time and the stored fix keeps its
            // own.
            Location fix = *m_location;
            fix.timestamp = foundation::Date::now();
            tellLocation(manager, fix);
        } else {
            tellFailure(manager, makeError(LocationErrorCode::LocationUnknown));
        }
        return;
    }
}

void LocationProvider::deliverLocation(Location location)
{
    // Kept even without permission, so that a later grant can start from it.
    m_location = location;
    if (m_status != AuthorizationStatus::AuthorizedWhenInUse)
        return;
    for (LocationManager* manager : m_managers)
        if (manager->m_updating)
            tellLocation(*manager, location);
}

// The stored fix stays, so a manager that starts afterwards still gets it.
void LocationProvider::deliverFailure(foundation::Error error)
{
    if (m_status != AuthorizationStatus::AuthorizedWhenInUse)
        return;
    for (LocationManager* manager : m_managers)
        if (manager->m_updating)
            tellFailure(*manager, error);
}

void LocationProvider::tellLocation(LocationManager& manager, const Location& location)
{
    std::uint64_t serial = manager.m_serial;
    LocationManager* target = &manager;
    foundation::dispatchMain([this, target, serial, location] {
        // The updating flag is tested again here, so a stop made between queueing and delivery
        // silences the report.
        if (std::ranges::find(m_managers, target) == m_managers.end() || target->m_serial != serial || !target->m_updating)
            return;
        // Stored before the delegate is called, so the manager's location() already gives this fix
        // inside the callback; it is stored without a delegate too.
        target->m_location = location;
        if (target->m_delegate)
            target->m_delegate->didUpdateLocations(*target, {location});
    });
}

// Queues the error with the same checks as tellLocation, but leaves the manager's last fix as it
// was.
void LocationProvider::tellFailure(LocationManager& manager, const foundation::Error& error)
{
    std::uint64_t serial = manager.m_serial;
    LocationManager* target = &manager;
    foundation::dispatchMain([this, target, serial, error] {
        if (std::ranges::find(m_managers, target) == m_managers.end() || target->m_serial != serial || !target->m_updating)
            return;
        if (target->m_delegate)
            target->m_delegate->didFailWithError(*target, error);
    });
}

} // namespace services
