#include "shopping/PromosViewController.h"

#include "core/Utils.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"
#include "platform/services/Analytics.h"
#include "shopping/PromoCell.h"

PromosViewController::PromosViewController(std::string nibName)
    : MenuItemViewController(std::move(nibName))
    , mGrid(std::make_shared<PromotionGrid>(PromotionGrid::phone()))
{
    registerPromosViewNib();
    registerPromoCellNib();
}

PromosViewController::~PromosViewController()
{
    for (auto* request : {mRequest.get(), mShopRequest.get()}) {
        if (request)
            request->cancel();
    }
    if (collectionView) {
        collectionView->setDataSource(nullptr);
        collectionView->setDelegate(nullptr);
    }
}

void PromosViewController::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    mTitle->setText(foundation::localizedString("promotion.title"));
    collectionView->registerCell(PromoCell::ReuseIdentifier, [] { return PromoCell::loadFromNib(); });
    mGrid->setCollectionView(collectionView.get());

    if (!foundation::Reachability::isInternetReachable()) {
        // What this run stored still shows; the text only when there is nothing.
        if (Utils::getSettingsInt("PromotionLoaded") == 1)
            showStoredPromotions();
        mNoConnection->setHidden(!mGrid->data().empty());
        return;
    }
    mNoConnection->setHidden(true);
    if (Utils::getSettingsInt("ShopLoaded") == 0 && !mShopRequest)
        mShopRequest = ShopRequest::initWithDelegate(this, true);
    if (Utils::getSettingsInt("PromotionLoaded") == 1) {
        showStoredPromotions();
    } else if (!mRequest) {
        mRequest = ShopRequest::initWithDelegate(this, false);
        mLoad->startAnimating();
    }
}

void PromosViewController::viewWillAppear(bool animated)
{
    MenuItemViewController::viewWillAppear(animated);
    services::Analytics::logEvent("PROMOTION_SCREEN_OPENED");
}

void PromosViewController::viewWillDisappear(bool animated)
{
    MenuItemViewController::viewWillDisappear(animated);
    for (ShopRequestRef* request : {&mRequest, &mShopRequest}) {
        if (*request) {
            (*request)->cancel();
            request->reset();
        }
    }
    if (mLoad)
        mLoad->stopAnimating();
}

void PromosViewController::showStoredPromotions()
{
    mGrid->loadFromStore();
    collectionView->reloadData();
}

int PromosViewController::numberOfItemsInSection(ui::CollectionView&, int)
{
    return mGrid->numberOfItems();
}

std::shared_ptr<ui::CollectionViewCell> PromosViewController::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                                  ui::IndexPath indexPath)
{
    return mGrid->cellForItem(view, indexPath);
}

std::optional<ui::Size> PromosViewController::sizeForItemAtIndexPath(ui::CollectionView&, ui::CollectionViewFlowLayout&,
                                                                     ui::IndexPath indexPath)
{
    return mGrid->sizeForItem(indexPath.row);
}

void PromosViewController::shopRequest(ShopRequest* request, bool success)
{
    if (!success) {
        loginFailedShopRequest(request);
        return;
    }
    if (request == mRequest.get()) {
        Utils::setSettingsInt("PromotionLoaded", 1);
        mLoad->stopAnimating();
        showStoredPromotions();
        mRequest.reset();
    } else if (request == mShopRequest.get()) {
        Utils::setSettingsInt("ShopLoaded", 1);
        mShopRequest.reset();
    }
}

void PromosViewController::loginFailedShopRequest(ShopRequest* request)
{
    if (request == mRequest.get()) {
        mLoad->stopAnimating();
        mNoConnection->setText(foundation::localizedString("promotion.error"));
        mNoConnection->setHidden(false);
        mRequest.reset();
    } else if (request == mShopRequest.get()) {
        mShopRequest.reset();
    }
}
