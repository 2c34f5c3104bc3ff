// The map screen's part for a tracked flight: the departure gate it asks for, kept by the gate
// helper, which stands in as the map view's delegate from then on, and the area it opens on.

#include "map/MapViewController.h"

#include "map/MapAreasDropDownListView.h"
#include "map/MapDataManager.h"
#include "map/MapKartixView.h"
#include "map/MapNavigationAreaSelectorItem.h"
#include "map/MapViewControllerFindGateHelper.h"

MapViewControllerFindGateHelper& MapViewController::helper()
{
    if (!mHelper)
        mHelper = std::make_unique<MapViewControllerFindGateHelper>(*this, weak_from_this());
    if (mMapView)
        setMapViewDelegate(mHelper.get());
    return *mHelper;
}

void MapViewController::setMapViewDelegate(MapKartixViewDelegate* delegate)
{
    // The helper takes the map view over from the screen: the screen's handle must leave it be.
    mMapViewDelegation =
        foundation::ScopedDelegation::whileOwner(mMapView, delegate, &MapKartixView::setDelegate, &MapKartixView::delegate);
}

void MapViewController::setSelectedGate(std::optional<std::string> gate)
{
    MapViewControllerFindGateHelper& gateHelper = helper();
    const bool asked = gate.has_value();
    gateHelper.setSelectedGate(std::move(gate));
    // The map data may all be stored already, and then no report is left to come: look now, at a
    // report's pace. Data still on its way leaves the gate pending for the report that brings it.
    if (asked)
        gateHelper.showSelectedGateAfterDelay();
}

std::optional<std::string> MapViewController::selectedGate() const
{
    return mHelper ? mHelper->selectedGate() : std::nullopt;
}

void MapViewController::showSelectedGateIfNeeded()
{
    auto gate = selectedGate();
    if (!gate)
        return;
    // Gates are departure places, whatever area is shown.
    auto place = mDataManager.findPoiWithGate(*gate, DepartureArea);
    if (!place)
        return; // stays pending for the next report
    mHelper->setSelectedGate(std::nullopt);
    auto features = mDataManager.poiFeaturesDictionaryForMapType(DepartureArea);
    auto id = place->id();
    if (mMapView && features && id && features->contains(*id))
        mMapView->markPOIWithGraphList({features->at(*id)});
}

void MapViewController::changeToMapType(int mapType)
{
    if (mMapView)
        mMapView->setCurrentMapType(mapType);
    if (areaSelectorItem)
        areaSelectorItem->setMapType(mapType);
    if (dropDownList)
        dropDownList->setCurrentArea(mapType);
}
