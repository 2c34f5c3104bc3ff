/*
 * Keeps one client's updating flag and identity, and leaves permission and fixes to the shared
 * LocationProvider, which knows a manager from construction to destruction.
 */
#include "platform/services/LocationManager.h"

namespace services {

namespace {
// Never reused, so a serial names one manager even when an address comes round again.
std::uint64_t nextSerial = 0;
}

LocationManager::LocationManager()
    : m_serial(++nextSerial)
{
    LocationProvider::shared().attach(*this);
}

LocationManager::~LocationManager()
{
    LocationProvider::shared().detach(*this);
}

AuthorizationStatus LocationManager::authorizationStatus()
{
    return LocationProvider::shared().authorizationStatus();
}

void LocationManager::requestWhenInUseAuthorization()
{
    LocationProvider::shared().requestAuthorization();
}

void LocationManager::startUpdatingLocation()
{
    // A repeated start asks for no second fix.
    if (m_updating)
        return;
    m_updating = true;
    LocationProvider::shared().startUpdates(*this);
}

void LocationManager::stopUpdatingLocation()
{
    // Clearing the flag is enough: reports already queued check it before they are delivered.
    m_updating = false;
}

} // namespace services
