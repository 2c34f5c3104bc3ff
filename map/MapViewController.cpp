/*
 * Ties the map view, bar items, area list and search panel together: they report here through
 * delegate calls, and the answers go back to them as area switches, pins and visibility changes.
 * viewDidLoad wires this up in order: store cleared, items and list made, map delegate set, layers
 * set up. Features-loaded reports then arrive on another thread and hop to the main one, where a
 * pending place is looked for and the search panel refreshed. Search results close the panel on
 * their area, are turned into features and get pinned.
 */
#include "map/MapViewController.h"

#include "map/MapAreasDropDownListView.h"
#include "map/MapBundle.h"
#include "map/MapDataManager.h"
#include "map/MapKartixView.h"
#include "map/MapNavigationAreaSelectorItem.h"
#include "map/MapNavigationCloseItem.h"
#include "map/MapNavigationController.h"
#include "map/MapNavigationMenuItem.h"
#include "map/MapPOIDetailsManager.h"
#include "map/MapPOIDetailsViewController.h"
#include "map/MapSearchView.h"
#include "map/MapSubcategoryItem.h"
#include "map/MapViewControllerFindGateHelper.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"

void registerMapViewControllerNib();

MapViewController::MapViewController(std::string nibName)
    : MapViewController(std::move(nibName), MapDataManager::sharedInstance(), MapBundle::sharedInstance())
{
}

MapViewController::MapViewController(std::string nibName, MapDataManager& dataManager, const MapBundle& bundle,
                                     MapPOIDetailsManager* detailsManager)
    : MapBaseViewController(std::move(nibName))
    , mDataManager(dataManager)
    , mBundle(bundle)
    , mDetailsManager(detailsManager)
{
    // The builders must be known before the view is loaded by nib name; names already registered
    // are skipped, so a second screen changes nothing.
    registerMapViewControllerNib();
}

// Here, where the gate helper it owns is a complete type.
MapViewController::~MapViewController() = default;

MapPOIDetailsManager& MapViewController::detailsManager() const
{
    // Looked up on each call and not stored at construction, so making the screen does not by
    // itself touch the shared manager.
    return mDetailsManager ? *mDetailsManager : MapPOIDetailsManager::sharedInstance();
}

void MapViewController::viewDidLoad()
{
    MapBaseViewController::viewDidLoad();
    // Every opening starts from an empty store: the map view fills it again from the services.
    mDataManager.clearDB();
    // The first use in the run starts the catalogue's download.
    detailsManager();
    ui::Application::shared().setStatusBarStyle(preferredStatusBarStyle());
    loadNavigationItems();
    customizeNavigationBar();
    addDropDownListToView();
    if (mMapView) {
        // A gate asked for before the view loaded keeps its helper in front.
        setMapViewDelegate(mHelper ? static_cast<MapKartixViewDelegate*>(mHelper.get()) : this);
        // The delegate is in place by now, so a report raised from the layers' set-up onward has a
        // receiver.
        mMapView->setupMapLayers();
        mMapView->moveToCenter();
    }
    if (auto* navigation = navigationController())
        navigation->navigationBar()->setBarStyle(ui::BarStyle::Black);
    setNeedsStatusBarAppearanceUpdate();
}

void MapViewController::loadNavigationItems()
{
    areaSelectorItem = MapNavigationAreaSelectorItem::loadFromNib(this);
    findItem = MapNavigationMenuItem::loadFromNib(this);
    closeItem = MapNavigationCloseItem::loadFromNib(this);
    // Drops the handles of an earlier load, leaving just the three for the items made above.
    mItemDelegations.clear();
    mItemDelegations.emplace_back(areaSelectorItem, this, &MapNavigationItem::setDelegate);
    mItemDelegations.emplace_back(findItem, this, &MapNavigationItem::setDelegate);
    mItemDelegations.emplace_back(closeItem, this, &MapNavigationItem::setDelegate);
    leftBarButtonItems = {findItem, areaSelectorItem};
    rightBarButtonItems = {closeItem};
}

void MapViewController::addDropDownListToView()
{
    // A repeated call keeps the list already in this view; a list that hangs in another view is
    // replaced by a new one.
    if (dropDownList && dropDownList->superview() == view().get())
        return;
    dropDownList = MapAreasDropDownListView::loadFromNib(this);
    mDropDownDelegation = foundation::ScopedDelegation(dropDownList, this, &MapAreasDropDownListView::setDelegate);
    ui::Rect frame = dropDownList->frame();
    frame.origin = {DropDownListX, DropDownListY};
    dropDownList->setFrame(frame);
    view()->addSubview(dropDownList);
    // Starts closed and without animation, so the first tap on the area selector opens it.
    dropDownList->hideAnimated(false);
}

// --- Selected place ---

std::optional<std::int64_t> MapViewController::selectedShopID() const
{
    std::lock_guard lock(mSelectedShopLock);
    return mSelectedShopID;
}

void MapViewController::setSelectedShopID(std::optional<std::int64_t> selectedShopID)
{
    std::lock_guard lock(mSelectedShopLock);
    mSelectedShopID = selectedShopID;
}

void MapViewController::showSelectedPOIIfNeeded()
{
    // Works on a copy taken under the lock, so the lock is not held during the store look-up.
    auto shopID = selectedShopID();
    if (!shopID)
        return;
    auto place = mDataManager.findPoiWithInfoID(*shopID);
    if (!place)
        return; // not loaded yet: the next report looks again
    // The request is used up as soon as the record is found, even when the checks below end
    // without a pin; later reports do not try it again.
    setSelectedShopID(std::nullopt);
    auto subcategory = place->subcategory();
    // A place without a subcategory, or whose subcategory has no area, counts as departure: a
    // stored 1 gives 1, an unset value gives 0.
    int area = subcategory ? int(subcategory->mapArea().value_or(DepartureArea)) : DepartureArea;
    auto features = mDataManager.poiFeaturesDictionaryForMapType(area);
    // Features are keyed by the record's own id, not by the details id the place was found with.
    auto id = place->id();
    if (!features || !id || !features->contains(*id))
        return;
    closeSearchViewWithMapType(area);
    if (mMapView)
        mMapView->markPOIWithGraphList({features->at(*id)});
}

// --- Map view ---

void MapViewController::mapView(MapKartixView&, std::int64_t)
{
}

void MapViewController::mapView(MapKartixView&, std::nullptr_t, int forMapType)
{
    // The store's parsing queue: the screen's work is for the main thread, if the screen is still there.
    foundation::dispatchMain([weak = weak_from_this(), forMapType] {
        // The handle comes from this same object, so the static cast holds; the strong reference
        // keeps the screen alive until the block ends.
        auto self = std::static_pointer_cast<MapViewController>(weak.lock());
        if (!self)
            return;
        // The pending place is looked for whichever area was reported, while the panel follows
        // only the area shown: a report for area 1 with area 0 on screen stops at the next check.
        self->showSelectedPOIIfNeeded();
        if (!self->mMapView || forMapType != self->mMapView->currentMapType() || !self->searchView)
            return;
        if (self->searchView->isShowed())
            self->searchView->refreshDataForced(true);
        else
            self->searchView->setNeedsToUpdate();
    });
}

void MapViewController::mapViewDidGetTouch(MapKartixView&)
{
    if (dropDownList && !dropDownList->isHidden())
        dropDownList->hideAnimated(true);
}

// --- Bar items and drop-down list ---

void MapViewController::navigationItemDidClose(MapNavigationItem&, ui::Button*)
{
    // Only the map's layers are cleaned; the screen itself is not dismissed here.
    if (mMapView)
        mMapView->cleanLayers();
}

void MapViewController::navigationItemDidFind(MapNavigationItem&, ui::Button*)
{
    auto root = view();
    if (!searchView) {
        searchView = MapSearchView::loadFromNib(this, mDataManager);
        mSearchDelegation = foundation::ScopedDelegation(searchView, this, &MapSearchView::setDelegate);
        searchView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
        root->addSubview(searchView);
        searchView->setFrame(root->bounds());
    }
    // The find item is a toggle: a tap while the panel is up closes it.
    if (searchView->isShowed()) {
        searchView->hideAnimated(true);
    } else {
        if (dropDownList && !dropDownList->isHidden())
            dropDownList->hideAnimated(true);
        // It left the view when it last closed.
        root->addSubview(searchView);
        searchView->setFrame(root->bounds());
        // Set before the panel is shown, so it opens on the area the map displays.
        searchView->setMapType(mMapView ? mMapView->currentMapType() : DepartureArea);
        if (areaSelectorItem)
            areaSelectorItem->showInactiveViewAnimated(true);
        searchView->showAnimated(true);
    }
    // The close item mirrors the panel: hidden while it is showed, visible otherwise.
    setCloseButtonHidden(searchView->isShowed());
}

void MapViewController::navigationItemDidAreaSelect(MapNavigationItem&, ui::Button*)
{
    if (!dropDownList)
        return;
    if (!dropDownList->isHidden()) {
        dropDownList->hideAnimated(true);
        return;
    }
    dropDownList->setCurrentArea(mMapView ? mMapView->currentMapType() : DepartureArea);
    ui::Rect frame = dropDownList->frame();
    // Only the height is put back to its starting place; x stays as addDropDownListToView set it.
    frame.origin.y = DropDownListY;
    dropDownList->setFrame(frame);
    dropDownList->showAnimated(true);
    // The search panel is added to the same view later than the list and would otherwise lie above
    // it.
    view()->bringSubviewToFront(dropDownList.get());
}

void MapViewController::areasDropDownList(MapAreasDropDownListView& list, int didSelectArea)
{
    list.hideAnimated(true);
    if (!mMapView)
        return;
    // Must come before the map switches: afterwards both areas would be equal and the panel would
    // never be told that its contents belong to the old area.
    if (didSelectArea != mMapView->currentMapType() && searchView)
        searchView->setNeedsToUpdate();
    mMapView->setCurrentMapType(didSelectArea);
    if (areaSelectorItem)
        areaSelectorItem->setMapType(didSelectArea);
}

// --- Search panel ---

void MapViewController::searchViewDidClosed(MapSearchView& view)
{
    // Undoes what opening the panel did to the bar: the close item returns and the area selector
    // becomes active again.
    setCloseButtonHidden(false);
    if (areaSelectorItem)
        areaSelectorItem->showActiveViewAnimated(true);
    // Kept for the next find.
    view.removeFromSuperview();
}

void MapViewController::searchViewDidSelecteListOfPOI(const std::vector<std::int64_t>& poiIDs, int withMapType)
{
    // Switches the area first, so the map already shows the one whose features are marked next.
    closeSearchViewWithMapType(withMapType);
    if (mMapView)
        mMapView->markPOIWithGraphList(findListOfFeaturesWithPoiIDList(poiIDs, withMapType));
}

void MapViewController::searchViewDidSelectListOfGates(const std::vector<std::int64_t>& poiIDs, int withMapType)
{
    closeSearchViewWithMapType(withMapType);
    if (mMapView)
        mMapView->markGateWithGraphList(findListOfFeaturesWithPoiIDList(poiIDs, withMapType));
}

void MapViewController::closeSearchViewWithMapType(int mapType)
{
    // Choosing a result in the area already shown leaves the map and the selector untouched.
    if (mMapView && mapType != mMapView->currentMapType()) {
        mMapView->setCurrentMapType(mapType);
        if (areaSelectorItem)
            areaSelectorItem->setMapType(mapType);
    }
    setCloseButtonHidden(false);
    if (searchView)
        searchView->hideAnimated(true);
}

std::vector<map::FeatureRef> MapViewController::findListOfFeaturesWithPoiIDList(const std::vector<std::int64_t>& poiIDs,
                                                                                int withMapType)
{
    auto features = mDataManager.poiFeaturesDictionaryForMapType(withMapType);
    std::vector<map::FeatureRef> list;
    list.reserve(poiIDs.size());
    // The result keeps the length and order of the ids: for {7, 9} with only 9 on the map it is
    // {nullptr, feature of 9}. With no features for the area, every entry is nullptr.
    for (std::int64_t id : poiIDs) {
        map::FeatureRef feature;
        if (features)
            if (auto found = features->find(id); found != features->end())
                feature = found->second;
        list.push_back(std::move(feature)); // a placeholder where the map has none
    }
    return list;
}

void MapViewController::setCloseButtonHidden(bool hidden)
{
    // Does nothing until loadNavigationItems has filled the right-hand items, whose first entry is
    // the close item.
    if (!rightBarButtonItems.empty() && rightBarButtonItems.front())
        rightBarButtonItems.front()->setHidden(hidden);
}

// --- Details ---

void MapViewController::detailsControllerDidClose(MapPOIDetailsViewController&)
{
}

std::shared_ptr<MapNavigationController> MapViewController::createDetailsViewControllerWithPoiID(std::int64_t poiID)
{
    // Without a map view the departure area is searched; a place that is not found is still handed
    // on, and the details screen opens without a record.
    auto place = mDataManager.findPoiWithID(poiID, mMapView ? mMapView->currentMapType() : DepartureArea);
    auto details = MapPOIDetailsViewController::create(&detailsManager());
    details->loadWithPOIItem(std::move(place));
    details->setDelegate(this);
    return createNavigationControllerWithRoot(details);
}
