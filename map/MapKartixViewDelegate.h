#pragma once
// What the terminal map view tells its screen: a callout's info button, the places of an area
// having reached the map store, and every touch. The features-loaded report comes on the map
// store's parsing queue (never the main thread); the others on the main thread. Not owned.

#include <cstddef>
#include <cstdint>

class MapKartixView;

class MapKartixViewDelegate {
public:
    virtual ~MapKartixViewDelegate() = default;

    // The info button of the place's callout was pressed (the place's id).
    virtual void mapView(MapKartixView& view, std::int64_t didSelectPOIDetailsWithID) = 0;
    // The area's places are in the map store; the features argument is always null. Parsing queue.
    virtual void mapView(MapKartixView& view, std::nullptr_t didLoadFeatures, int forMapType) = 0;
    // A touch reached the map view (before the view looks for what was touched).
    virtual void mapViewDidGetTouch(MapKartixView& view) = 0;
};
