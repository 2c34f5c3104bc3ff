#pragma once
// What a location manager tells its delegate: new fixes, a failure to locate and a change of the
// program's permission. Every method is optional. Called from the main run loop; the delegate is
// not owned (its owner clears it, or drops the manager, before it dies). The platform's selectors
// all begin with "locationManager:", so each method is named after its own part of the selector.

#include "platform/foundation/Error.h"
#include "platform/services/Location.h"
#include "platform/services/LocationProvider.h"

#include <vector>

namespace services {

class LocationManager;

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    // Oldest first; the last is the newest.
    virtual void didUpdateLocations(LocationManager& manager, const std::vector<Location>& locations) {}
    virtual void didFailWithError(LocationManager& manager, const foundation::Error& error) {}
    virtual void didChangeAuthorizationStatus(LocationManager& manager, AuthorizationStatus status) {}
};

} // namespace services
