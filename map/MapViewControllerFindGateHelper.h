#pragma once
// Keeps the departure gate a tracked flight wants shown on the map screen and, once asked, stands
// in as the map view's delegate: when the gate is asked for and after each features-loaded report
// it lets the screen look for the gate 0.2 s later, and it passes every report, touch and info tap
// on to the screen, so the screen keeps working as without it.
// One per screen, owned by it; main thread, except the features-loaded report, which arrives on
// the map store's parsing queue.

#include "map/MapKartixViewDelegate.h"

#include <memory>
#include <optional>
#include <string>

class MapViewController;

namespace ui {
class ViewController;
}

class MapViewControllerFindGateHelper : public MapKartixViewDelegate {
public:
    // After a features-loaded report the gate is looked for this much later.
    static constexpr double ShowGateDelay = 0.2;

    // `screen` owns the helper; `screenHandle` lets the delayed look-up skip a screen that is gone.
    MapViewControllerFindGateHelper(MapViewController& screen, std::weak_ptr<ui::ViewController> screenHandle);

    MapViewController& mapViewController() const { return mMapViewController; }
    const std::optional<std::string>& selectedGate() const { return mSelectedGate; }
    void setSelectedGate(std::optional<std::string> gate) { mSelectedGate = std::move(gate); }
    // Lets the screen look for the gate ShowGateDelay later on the main queue. Any thread.
    void showSelectedGateAfterDelay() const;

    void mapView(MapKartixView& view, std::int64_t didSelectPOIDetailsWithID) override;
    void mapView(MapKartixView& view, std::nullptr_t didLoadFeatures, int forMapType) override;
    void mapViewDidGetTouch(MapKartixView& view) override;

private:
    MapViewController& mMapViewController;
    std::weak_ptr<ui::ViewController> mScreenHandle;
    std::optional<std::string> mSelectedGate;
};
