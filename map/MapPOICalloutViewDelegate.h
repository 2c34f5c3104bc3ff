#pragma once
// Hears the info button of a place's callout. Main thread only; the delegate is not owned.

#include <cstdint>

class MapPOICalloutView;

class MapPOICalloutViewDelegate {
public:
    virtual ~MapPOICalloutViewDelegate() = default;

    // The info button was pressed; the id is the place's (not its details id).
    virtual void poiCallout(MapPOICalloutView& callout, std::int64_t didClickInfoButtonWithID) = 0;
};
