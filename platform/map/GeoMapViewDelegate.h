#pragma once
// What a geographic map tells its delegate about the user's position. Every method is optional.
// Main thread only; the delegate is not owned (its owner clears it before it dies). The platform's
// selectors all begin with "mapView:", so each method is named after its own part of the selector.

#include "platform/foundation/Error.h"

namespace map {

class GeoMapView;
class UserLocation;

class GeoMapViewDelegate {
public:
    virtual ~GeoMapViewDelegate() = default;
    // A new fix while the map shows the user's position; its accuracy may be invalid (negative).
    virtual void didUpdateUserLocation(GeoMapView& mapView, UserLocation& userLocation) {}
    virtual void didFailToLocateUserWithError(GeoMapView& mapView, const foundation::Error& error) {}
};

} // namespace map
