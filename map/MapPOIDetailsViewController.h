#pragma once
// The place details screen: the place's name and category line at the left of the map bar, a close
// item at its right, and the details view with the shop's pictures, hours, telephone and text from
// the details catalogue. Opened before the catalogue has come, it fills itself when it comes, or
// stops its spinner on a short text when the catalogue has no details for the place.
// Main thread only; made by create() from its interface file "MapPOIDetailsViewController" and
// shown in the map's navigation controller; it lives until its opener lets it go.

#include "map/MapBaseViewController.h"
#include "map/MapNavigationItemDelegate.h"
#include "map/MapPOIDetailsView.h"
#include "map/MapPOIItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"

#include <memory>
#include <string>

class MapPOIDetailsManager;
class MapPOIDetailsViewControllerDelegate;

class MapPOIDetailsViewController : public MapBaseViewController, public MapNavigationItemDelegate {
public:
    static constexpr const char* NibName = "MapPOIDetailsViewController";
    // Room between the name and the category line in the bar.
    static constexpr double TitleSpacing = 8;

    // The details come from `detailsManager`, the shared one when nullptr (looked up on loading).
    static std::shared_ptr<MapPOIDetailsViewController> create(MapPOIDetailsManager* detailsManager = nullptr);

    explicit MapPOIDetailsViewController(MapPOIDetailsManager* detailsManager = nullptr);

    // The place to show (may be nothing); before the screen loads.
    void loadWithPOIItem(MapPOIItemRef poiItem);
    const MapPOIItemRef& poiItem() const { return mPoiItem; }

    MapPOIDetailsViewControllerDelegate* delegate() const { return mDelegate; }
    void setDelegate(MapPOIDetailsViewControllerDelegate* delegate) { mDelegate = delegate; }

    void viewDidLoad() override;
    // The name label and the category line (in capitals), each as wide as its text.
    void loadTitleBarItem();
    // The title item at the left, a close item at the right.
    void loadNavigationItems();

    void navigationItemDidClose(MapNavigationItem& item, ui::Button* sender) override;

    ui::StatusBarStyle preferredStatusBarStyle() const { return ui::StatusBarStyle::LightContent; }

    // The details view, once loaded.
    const std::shared_ptr<MapPOIDetailsView>& detailsView() const { return mDetailsView; }

    // Outlets, set by the interface file.
    std::shared_ptr<ui::View> barTitleItem;
    std::shared_ptr<ui::Label> barTitleLabel;
    std::shared_ptr<ui::Label> barCategoryLabel;

private:
    MapPOIDetailsManager& detailsManager();
    // The catalogue's record of the place's details id, or nullptr.
    MapPOIInfoRef details();
    // Shows the place's details when the catalogue holds them; waits for it while it loads.
    void loadDetails();
    // Once, after the catalogue was awaited: its record, or the no-details text.
    void catalogueDidFinishLoading();

    MapPOIDetailsManager* mDetailsManager;
    MapPOIItemRef mPoiItem;
    MapPOIDetailsViewControllerDelegate* mDelegate = nullptr;
    std::shared_ptr<MapPOIDetailsView> mDetailsView;
    foundation::ObserverTokenRef mCatalogueObserver;
    foundation::ScopedDelegation mCloseDelegation;
};
