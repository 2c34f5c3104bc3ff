#pragma once
// One client of the device's positioning: asks for permission to locate while the program is in
// use, starts and stops position updates and tells its delegate of fixes, failures and permission
// changes (see LocationProvider for where they come from).
// Main thread only; callbacks arrive from the main run loop and stop when the manager is destroyed.

#include "platform/services/Location.h"
#include "platform/services/LocationProvider.h"

#include <cstdint>
#include <optional>

namespace services {

class LocationManagerDelegate;

class LocationManager {
public:
    LocationManager();
    ~LocationManager();
    LocationManager(const LocationManager&) = delete;
    LocationManager& operator=(const LocationManager&) = delete;

    // The program's permission (the same for every manager).
    static AuthorizationStatus authorizationStatus();

    LocationManagerDelegate* delegate() const { return m_delegate; }
    void setDelegate(LocationManagerDelegate* delegate) { m_delegate = delegate; }

    // Asks the user when not yet decided; every manager hears the answer. Otherwise nothing.
    void requestWhenInUseAuthorization();
    // Fixes (or a failure) follow while permitted; with permission not yet decided they wait for it.
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return m_updating; }

    // The last fix this manager heard, if any.
    const std::optional<Location>& location() const { return m_location; }

private:
    friend class LocationProvider;

    // Tells a manager from a later one at the same address, so late callbacks find nobody.
    std::uint64_t m_serial;
    LocationManagerDelegate* m_delegate = nullptr;
    bool m_updating = false;
    std::optional<Location> m_location;
};

} // namespace services
