#pragma once
// Hears of every touch that reaches a map view, before the view finds what was touched.
// Main thread only; the delegate is not owned.

namespace map {

class MapView;

class MapViewTouchDelegate {
public:
    virtual ~MapViewTouchDelegate() = default;

    virtual void mapViewDidGetTouch(MapView& mapView) = 0;
};

} // namespace map
