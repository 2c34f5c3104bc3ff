/*
 * Joins the phone screen to the shared promotion grid: the constructor passes on callbacks for the
 * spinner and for reloading, viewDidLoad attaches the loader to the views and starts it, and
 * viewWillDisappear stops it.
 */
#include "shopping/PromosViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/services/Analytics.h"
#include "shopping/PromoCell.h"

// The reload callback uses collectionView unchecked, so it must not run before the interface file
// has set that outlet.
PromosViewController::PromosViewController(std::string nibName)
    : MenuItemViewController(std::move(nibName))
    , PromotionGridScreen(PromotionGrid::phone(), {.showLoading = [this](bool show) { showLoading(show); },
                                                   .reload = [this] { collectionView->reloadData(); }})
{
    registerPromosViewNib();
    registerPromoCellNib();
}

void PromosViewController::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    mTitle->setText(foundation::localizedString("promotion.title"));
    // Registered before loading starts, so the grid can already make cards when data arrives.
    collectionView->registerCell(PromoCell::ReuseIdentifier, [] { return PromoCell::loadFromNib(); });
    mLoader.attach(collectionView.get(), mNoConnection.get());
    mLoader.load();
}

void PromosViewController::showLoading(bool show)
{
    // The outlet is null until the interface file has been loaded.
    if (!mLoad)
        return;
    if (show)
        mLoad->startAnimating();
    else
        mLoad->stopAnimating();
}

void PromosViewController::viewWillAppear(bool animated)
{
    MenuItemViewController::viewWillAppear(animated);
    services::Analytics::logEvent("PROMOTION_SCREEN_OPENED");
}

void PromosViewController::viewWillDisappear(bool animated)
{
    MenuItemViewController::viewWillDisappear(animated);
    mLoader.stop();
}
