/*
 * Fills the place details screen and waits, when it must, for the details catalogue. viewDidLoad
 * builds the bar from the outlets and the place stored by loadWithPOIItem, then loadDetails looks
 * up the place's details id in the manager. A found record is shown at once. A miss ends on the
 * no-details text or, while the catalogue is still loading, registers an observer that leads to
 * catalogueDidFinishLoading for a second lookup.
 */
#include "map/MapPOIDetailsViewController.h"

#include "map/MapFontManager.h"
#include "map/MapNavigationCloseItem.h"
#include "map/MapPOICalloutView.h"
#include "map/MapPOIDetailsManager.h"
#include "map/MapPOIDetailsViewControllerDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TextMeasure.h"

#include <algorithm>

void registerMapPOIDetailsViewControllerNib();

std::shared_ptr<MapPOIDetailsViewController> MapPOIDetailsViewController::create(MapPOIDetailsManager* detailsManager)
{
    return std::make_shared<MapPOIDetailsViewController>(detailsManager);
}

MapPOIDetailsViewController::MapPOIDetailsViewController(MapPOIDetailsManager* detailsManager)
    : MapBaseViewController(NibName)
    , mDetailsManager(detailsManager)
{
    // The base class has so far been given only the name, so the builder is in place for a load
    // that follows construction, not for one during it.
    registerMapPOIDetailsViewControllerNib();
}

void MapPOIDetailsViewController::loadWithPOIItem(MapPOIItemRef poiItem)
{
    // Only stores the place: the bar and the details read it in viewDidLoad, so a call after that
    // redraws nothing by itself.
    mPoiItem = std::move(poiItem);
}

void MapPOIDetailsViewController::viewDidLoad()
{
    MapBaseViewController::viewDidLoad();
    loadTitleBarItem();
    loadNavigationItems();
    customizeNavigationBar();

    mDetailsView = MapPOIDetailsView::loadFromNib();
    mDetailsView->setFrame(view()->bounds());
    view()->addSubview(mDetailsView);
    // Comes after the view is made, since it writes straight into mDetailsView.
    loadDetails();
    setNeedsStatusBarAppearanceUpdate();
}

void MapPOIDetailsViewController::loadTitleBarItem()
{
    if (!barTitleItem || !barTitleLabel || !barCategoryLabel)
        return;
    const auto& fonts = MapFontManager::sharedInstance();
    const ui::Size room = barTitleItem->bounds().size;

    barTitleLabel->setFont(fonts.ardaneMedium_15_0());
    barTitleLabel->setText(mPoiItem ? mPoiItem->title().value_or("") : "");
    ui::Rect name = barTitleLabel->frame();
    name.size.width = ui::TextMeasure::boundingSize(barTitleLabel->text(), barTitleLabel->font(), room).width;
    barTitleLabel->setFrame(name);

    barCategoryLabel->setFont(fonts.ardaneMedium_10_5());
    barCategoryLabel->setText(mPoiItem ? MapPOICalloutView::uppercaseString(mPoiItem->categoryFullString()) : "");
    ui::Rect category = barCategoryLabel->frame();
    // With the interface file's 440-point item, a name at 8 that is 100 wide puts this line at 116
    // with 324 points to use. A name ending at 440 puts it at 448, where the clamp below gives a
    // width of 0 instead of -8.
    category.origin.x = name.maxX() + TitleSpacing;
    const double needed = ui::TextMeasure::boundingSize(barCategoryLabel->text(), barCategoryLabel->font(), room).width;
    // Kept within the item: a long name leaves the category line what room is left.
    category.size.width = std::clamp(room.width - category.origin.x, 0.0, needed);
    barCategoryLabel->setFrame(category);
}

void MapPOIDetailsViewController::loadNavigationItems()
{
    // Both lists are emptied first, so a repeated call does not double the items.
    leftBarButtonItems.clear();
    if (barTitleItem)
        leftBarButtonItems.push_back(barTitleItem);
    rightBarButtonItems.clear();
    if (auto close = MapNavigationCloseItem::loadFromNib(this)) {
        mCloseDelegation = foundation::ScopedDelegation(close, this, &MapNavigationItem::setDelegate);
        rightBarButtonItems.push_back(close);
    }
}

void MapPOIDetailsViewController::navigationItemDidClose(MapNavigationItem&, ui::Button*)
{
    if (mDelegate)
        mDelegate->detailsControllerDidClose(*this);
}

MapPOIDetailsManager& MapPOIDetailsViewController::detailsManager()
{
    return mDetailsManager ? *mDetailsManager : MapPOIDetailsManager::sharedInstance();
}

MapPOIInfoRef MapPOIDetailsViewController::details()
{
    const auto infoId = mPoiItem ? mPoiItem->infoId() : std::nullopt;
    return infoId ? detailsManager().poiInfoForID(*infoId) : nullptr;
}

void MapPOIDetailsViewController::loadDetails()
{
    auto& manager = detailsManager();
    // The state before the lookup: a catalogue published in between still counts as loading.
    const auto state = manager.loadState();
    auto found = details();
    mDetailsView->loadWithPoiItem(mPoiItem, found);
    // A place without a details id keeps its spinner: no catalogue can fill it.
    if (found || !mPoiItem || !mPoiItem->infoId())
        return;
    // The state was not Loading before the lookup, so the miss is final. Were the state read after
    // the lookup, a catalogue arriving between the two would be taken for one without this place.
    if (state != MapPOIDetailsManager::LoadState::Loading) {
        mDetailsView->showNoDetails();
        return;
    }
    // The token is a member, so a strong capture here could let the controller keep itself alive
    // through its own observer.
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    mCatalogueObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        MapPOIDetailsManager::DidFinishLoadingNotification, &manager, [weakSelf](const foundation::Notification&) {
            // The views belong to the main thread, whichever thread posts the notification.
            foundation::dispatchMain([weakSelf] {
                if (auto self = std::static_pointer_cast<MapPOIDetailsViewController>(weakSelf.lock()))
                    self->catalogueDidFinishLoading();
            });
        });
    // Loading may end after the first look at the state but before the observer is in place, and
    // that notification would be missed. The second look covers the gap.
    if (manager.loadState() != MapPOIDetailsManager::LoadState::Loading)
        catalogueDidFinishLoading();
}

void MapPOIDetailsViewController::catalogueDidFinishLoading()
{
    // The token doubles as a once-only mark: the direct call from loadDetails and a queued one may
    // both come, and the later finds it empty.
    if (!mCatalogueObserver)
        return;
    mCatalogueObserver.reset();
    if (auto found = details())
        mDetailsView->loadWithPoiItem(mPoiItem, std::move(found));
    else
        mDetailsView->showNoDetails();
}
