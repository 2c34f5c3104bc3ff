/*
 * Presents the details modally, so closing them and leaving the map both come down to
 * dismissViewController; for the close item the base class handles the event first.
 */
#include "map/MapViewController_iPhone.h"

#include "map/MapNavigationController.h"

void MapViewController_iPhone::mapView(MapKartixView&, std::int64_t didSelectPOIDetailsWithID)
{
    presentViewController(createDetailsViewControllerWithPoiID(didSelectPOIDetailsWithID), true);
}

void MapViewController_iPhone::detailsControllerDidClose(MapPOIDetailsViewController&)
{
    dismissViewController(true);
}

void MapViewController_iPhone::navigationItemDidClose(MapNavigationItem& item, ui::Button* sender)
{
    MapViewController::navigationItemDidClose(item, sender);
    dismissViewController(true);
}
