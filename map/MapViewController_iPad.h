#pragma once
// The tablet's map screen: a place's details fade in as a 568 × 410 panel centred over the dimmed
// map, the bar taking no touches while it shows, and fade out again when closed; the close item
// dismisses the map. Main thread only; made with std::make_shared.

#include "map/MapViewController.h"

class MapViewController_iPad : public MapViewController {
public:
    static constexpr double PanelWidth = 568;
    static constexpr double PanelHeight = 410;
    static constexpr double DimAlpha = 0.4;
    static constexpr double FadeDuration = 0.3;

    using MapViewController::MapViewController;
    using MapViewController::mapView;

    void mapView(MapKartixView& view, std::int64_t didSelectPOIDetailsWithID) override;
    void detailsControllerDidClose(MapPOIDetailsViewController& controller) override;
    void navigationItemDidClose(MapNavigationItem& item, ui::Button* sender) override;

    // The details panel's navigation controller while the panel exists.
    std::shared_ptr<ui::ViewController> modalController;
    // Behind the panel; made with the first panel and kept.
    std::shared_ptr<ui::View> modalDimView;

private:
    void setBarTakesTouches(bool takes);
};
