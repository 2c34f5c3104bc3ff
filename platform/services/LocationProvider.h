#pragma once
// The device's positioning as one process-wide source: whether the user lets the program locate
// (and what the next permission request is answered), the current fix, and failures. Every
// LocationManager reads it and hears from it. On the desktop the environment stands in for the
// device: QXA_LOCATION="lat,lon,metres" grants permission and gives that fix, anything else (unset,
// malformed) answers a request with a denial and fails every update. Tests set it directly.
// Main thread only; lives until the process ends; everything it tells managers arrives later, from
// the main run loop, and never after the manager is gone.

#include "platform/foundation/Error.h"
#include "platform/services/Location.h"

#include <optional>
#include <string_view>
#include <vector>

namespace services {

class LocationManager;

enum class AuthorizationStatus { NotDetermined, Denied, AuthorizedWhenInUse };

inline constexpr const char* LocationErrorDomain = "LocationErrorDomain";
enum class LocationErrorCode : long { LocationUnknown = 0, Denied = 1 };

class LocationProvider {
public:
    static LocationProvider& shared();

    // "lat,lon,metres": degrees within range and a finite accuracy of at least 0; nullopt otherwise.
    static std::optional<Location> parseSetting(std::string_view text);

    // Back to the environment's state: permission not yet asked, answer and fix from QXA_LOCATION.
    void configureFromEnvironment();

    AuthorizationStatus authorizationStatus() const { return m_status; }
    // What the user answers the next permission request (the environment: authorized with a
    // usable QXA_LOCATION, denied without).
    AuthorizationStatus requestAnswer() const { return m_answer; }
    void setRequestAnswer(AuthorizationStatus answer) { m_answer = answer; }
    // The user changed the permission in the settings: every manager hears of it.
    void setAuthorizationStatus(AuthorizationStatus status);

    // The fix updating managers get once permitted; nullopt: locating fails.
    const std::optional<Location>& currentLocation() const { return m_location; }
    void setCurrentLocation(std::optional<Location> location) { m_location = std::move(location); }
    // A new fix (an accuracy below 0 marks it invalid): it becomes current and every permitted,
    // updating manager hears it.
    void deliverLocation(Location location);
    // Locating failed: every permitted, updating manager hears it.
    void deliverFailure(foundation::Error error);

    static foundation::Error makeError(LocationErrorCode code);

private:
    friend class LocationManager;
    LocationProvider();

    void attach(LocationManager& manager);
    void detach(LocationManager& manager);
    // A manager asks for permission; answered later (once, to every manager) when not yet decided.
    void requestAuthorization();
    // A manager began updating: it hears the current fix, or why there is none, when permitted.
    void startUpdates(LocationManager& manager);
    void tellStatus();
    void tellLocation(LocationManager& manager, const Location& location);
    void tellFailure(LocationManager& manager, const foundation::Error& error);

    AuthorizationStatus m_status = AuthorizationStatus::NotDetermined;
    AuthorizationStatus m_answer = AuthorizationStatus::Denied;
    bool m_requestPending = false;
    // Counts reconfigurations, so an answer asked for before one is dropped.
    unsigned m_generation = 0;
    std::optional<Location> m_location;
    std::vector<LocationManager*> m_managers;
};

} // namespace services
