#pragma once
// The phone's map screen: a place's details come full screen over the map and go again when
// closed; the close item dismisses the map. Main thread only; made with std::make_shared.

#include "map/MapViewController.h"

class MapViewController_iPhone : public MapViewController {
public:
    using MapViewController::MapViewController;
    using MapViewController::mapView;

    void mapView(MapKartixView& view, std::int64_t didSelectPOIDetailsWithID) override;
    void detailsControllerDidClose(MapPOIDetailsViewController& controller) override;
    void navigationItemDidClose(MapNavigationItem& item, ui::Button* sender) override;
};
