#pragma once
// The terminal map screen: owns the map view, the bar's find item, area selector and close item,
// the area drop-down list and the search panel; switches between the departure (0) and arrival (1)
// areas, pins what the search panel hands over, marks a place or a tracked flight's gate once the
// map data has loaded, and lets its phone and tablet subclasses open a place's details.
// Main thread only, except the map view's features-loaded report, which arrives on the map store's
// parsing queue and is moved to the main thread. Made with std::make_shared.

#include "map/MapAreasDropDownListViewDelegate.h"
#include "map/MapBaseViewController.h"
#include "map/MapKartixViewDelegate.h"
#include "map/MapNavigationItemDelegate.h"
#include "map/MapPOIDetailsViewControllerDelegate.h"
#include "map/MapSearchViewDelegate.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/map/Feature.h"
#include "platform/ui/Application.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class MapAreasDropDownListView;
class MapBundle;
class MapDataManager;
class MapKartixView;
class MapNavigationAreaSelectorItem;
class MapNavigationCloseItem;
class MapNavigationController;
class MapNavigationMenuItem;
class MapPOIDetailsManager;
class MapSearchView;
class MapViewControllerFindGateHelper;

class MapViewController : public MapBaseViewController,
                          public MapKartixViewDelegate,
                          public MapNavigationItemDelegate,
                          public MapAreasDropDownListViewDelegate,
                          public MapSearchViewDelegate,
                          public MapPOIDetailsViewControllerDelegate {
public:
    // The areas of the terminal (map types).
    static constexpr int DepartureArea = 0;
    static constexpr int ArrivalArea = 1;
    // The interface files of the two device families.
    static constexpr const char* PhoneNibName = "MapViewController~iphone";
    static constexpr const char* TabletNibName = "MapViewController~ipad";
    // Where the drop-down list hangs in the screen's view, under the area selector.
    static constexpr double DropDownListX = 116;
    static constexpr double DropDownListY = -4;

    // Over the shared map store, module bundle and place details.
    explicit MapViewController(std::string nibName);
    // Over a map store, bundle and place details of the caller's (they outlive the screen; no
    // details manager: the shared one): tests.
    MapViewController(std::string nibName, MapDataManager& dataManager, const MapBundle& bundle,
                      MapPOIDetailsManager* detailsManager = nullptr);
    ~MapViewController() override;

    void viewDidLoad() override;

    MapDataManager& dataManager() const { return mDataManager; }
    const MapBundle& mapBundle() const { return mBundle; }
    // The place details the screen opens; the shared manager unless one was given.
    MapPOIDetailsManager& detailsManager() const;

    // The map view, an outlet of the interface file.
    const std::shared_ptr<MapKartixView>& mapView() const { return mMapView; }
    void setMapView(std::shared_ptr<MapKartixView> view) { mMapView = std::move(view); }

    // The bar's items and the drop-down list, made at loading; the search panel, made on the
    // first find and kept.
    std::shared_ptr<MapNavigationAreaSelectorItem> areaSelectorItem;
    std::shared_ptr<MapNavigationMenuItem> findItem;
    std::shared_ptr<MapNavigationCloseItem> closeItem;
    std::shared_ptr<MapAreasDropDownListView> dropDownList;
    std::shared_ptr<MapSearchView> searchView;

    // The details id of a place to mark once the map data holds it; cleared when found. Any thread.
    std::optional<std::int64_t> selectedShopID() const;
    void setSelectedShopID(std::optional<std::int64_t> selectedShopID);

    // --- A tracked flight's gate ---
    // Marks that departure gate once the map data holds it (nullopt: no request). The first use
    // makes the gate helper the map view's delegate for the rest of the screen's life.
    void setSelectedGate(std::optional<std::string> gate);
    std::optional<std::string> selectedGate() const;
    // Shows the area at once in the map, the area selector and the drop-down list.
    void changeToMapType(int mapType);
    // Marks the pending gate of the departure area when the store holds it (and clears it).
    void showSelectedGateIfNeeded();
    // Made on first use; made the map view's delegate each time it is fetched.
    MapViewControllerFindGateHelper& helper();

    // --- Map view ---
    // Nothing here: the phone and tablet screens open the details.
    void mapView(MapKartixView& view, std::int64_t didSelectPOIDetailsWithID) override;
    void mapView(MapKartixView& view, std::nullptr_t didLoadFeatures, int forMapType) override;
    void mapViewDidGetTouch(MapKartixView& view) override;

    // --- Bar items and drop-down list ---
    void navigationItemDidClose(MapNavigationItem& item, ui::Button* sender) override;
    void navigationItemDidFind(MapNavigationItem& item, ui::Button* sender) override;
    void navigationItemDidAreaSelect(MapNavigationItem& item, ui::Button* sender) override;
    void areasDropDownList(MapAreasDropDownListView& list, int didSelectArea) override;

    // --- Search panel ---
    void searchViewDidClosed(MapSearchView& view) override;
    void searchViewDidSelecteListOfPOI(const std::vector<std::int64_t>& poiIDs, int withMapType) override;
    void searchViewDidSelectListOfGates(const std::vector<std::int64_t>& poiIDs, int withMapType) override;

    // --- Details ---
    // Nothing here: the phone and tablet screens close the details.
    void detailsControllerDidClose(MapPOIDetailsViewController& controller) override;

    // Switches to the area when it is not the one shown, brings the close item back and hides the
    // search panel animated.
    void closeSearchViewWithMapType(int mapType);
    // The area's feature of each id, in order; nullptr where the map has none.
    std::vector<map::FeatureRef> findListOfFeaturesWithPoiIDList(const std::vector<std::int64_t>& poiIDs,
                                                                 int withMapType);
    void setCloseButtonHidden(bool hidden);
    // The details screen of the place of that id in the area shown (no record: its loading state),
    // in a navigation controller of the map's own.
    std::shared_ptr<MapNavigationController> createDetailsViewControllerWithPoiID(std::int64_t poiID);
    // Marks the selected shop's place once the store holds it.
    void showSelectedPOIIfNeeded();

    ui::StatusBarStyle preferredStatusBarStyle() const { return ui::StatusBarStyle::LightContent; }

protected:
    void loadNavigationItems();
    void addDropDownListToView();
    // The screen or its gate helper, let go of when the screen goes.
    void setMapViewDelegate(MapKartixViewDelegate* delegate);

private:
    MapDataManager& mDataManager;
    const MapBundle& mBundle;
    MapPOIDetailsManager* mDetailsManager;
    std::shared_ptr<MapKartixView> mMapView;
    mutable std::mutex mSelectedShopLock;
    std::optional<std::int64_t> mSelectedShopID;
    std::unique_ptr<MapViewControllerFindGateHelper> mHelper;
    // The features-loaded report comes from another thread: once the map view lets go of its
    // delegate, no report is under way or to come. The bar may keep the item views a little longer.
    foundation::ScopedDelegation mMapViewDelegation;
    std::vector<foundation::ScopedDelegation> mItemDelegations;
    foundation::ScopedDelegation mDropDownDelegation;
    foundation::ScopedDelegation mSearchDelegation;
};
