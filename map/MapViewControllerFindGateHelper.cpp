/*
 * Sits between the map view and the screen: each delegate call is forwarded, and a features-loaded
 * report also schedules a delayed look for the pending gate.
 */
#include "map/MapViewControllerFindGateHelper.h"

#include "map/MapViewController.h"
#include "platform/foundation/RunLoop.h"

MapViewControllerFindGateHelper::MapViewControllerFindGateHelper(MapViewController& screen,
                                                                 std::weak_ptr<ui::ViewController> screenHandle)
    : mMapViewController(screen)
    , mScreenHandle(std::move(screenHandle))
{
}

void MapViewControllerFindGateHelper::mapView(MapKartixView& view, std::int64_t didSelectPOIDetailsWithID)
{
    mMapViewController.mapView(view, didSelectPOIDetailsWithID);
}

void MapViewControllerFindGateHelper::mapView(MapKartixView& view, std::nullptr_t didLoadFeatures, int forMapType)
{
    // Whichever area it was: the report may be the one that makes the departure gate findable.
    showSelectedGateAfterDelay();
    // Forwarded on the thread the report came on; the screen moves its own work to the main
    // thread.
    mMapViewController.mapView(view, didLoadFeatures, forMapType);
}

void MapViewControllerFindGateHelper::showSelectedGateAfterDelay() const
{
    // The delay is started from the main queue, as the caller may be on another thread. The blocks
    // hold the weak handle and not this helper, which dies with its screen.
    foundation::dispatchMain([screen = mScreenHandle] {
        foundation::dispatchAfter(ShowGateDelay, [screen] {
            if (auto alive = std::static_pointer_cast<MapViewController>(screen.lock()))
                alive->showSelectedGateIfNeeded();
        });
    });
}

void MapViewControllerFindGateHelper::mapViewDidGetTouch(MapKartixView& view)
{
    mMapViewController.mapViewDidGetTouch(view);
}
