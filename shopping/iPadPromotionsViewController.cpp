#include "shopping/iPadPromotionsViewController.h"

#include "core/Utils.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/ui/WaterfallLayout.h"
#include "shopping/PromoCell.h"

iPadPromotionsViewController::iPadPromotionsViewController(std::string nibName)
    : iPadTabViewController(std::move(nibName))
    , mGrid(std::make_shared<PromotionGrid>(PromotionGrid::tablet()))
{
    registeriPadPromotionsViewNib();
    registerPromoCellNib();
}

iPadPromotionsViewController::~iPadPromotionsViewController()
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

void iPadPromotionsViewController::viewDidLoad()
{
    iPadTabViewController::viewDidLoad();
    auto layout = std::make_shared<ui::WaterfallLayout>();
    layout->setColumnCount(Columns);
    layout->setMinimumColumnSpacing(Spacing);
    layout->setMinimumInteritemSpacing(Spacing);
    layout->setSectionInset({Spacing, Spacing, Spacing, Spacing});
    collectionView->setCollectionViewLayout(layout);
    collectionView->registerCell(PromoCell::ReuseIdentifier, [] { return PromoCell::loadFromNib(); });
    mGrid->setCollectionView(collectionView.get());
    labelTitle->setText(foundation::localizedString("promotion.title"));
    labelNoConnection->setText(foundation::localizedString("promotion.error"));
}

void iPadPromotionsViewController::viewWillAppear(bool animated)
{
    iPadTabViewController::viewWillAppear(animated);
    if (foundation::Reachability::isInternetReachable()) {
        labelNoConnection->setHidden(true);
        if (Utils::getSettingsInt("ShopLoaded") == 0 && !mShopRequest)
            mShopRequest = ShopRequest::initWithDelegate(this, true);
        if (Utils::getSettingsInt("PromotionLoaded") == 1) {
            showStoredPromotions();
        } else if (!mRequest) {
            mRequest = ShopRequest::initWithDelegate(this, false);
            showIndicator(true);
        }
    } else {
        // What this run stored still shows; the text whenever nothing does.
        if (Utils::getSettingsInt("PromotionLoaded") == 1)
            showStoredPromotions();
        labelNoConnection->setHidden(!mGrid->data().empty());
    }
    services::Analytics::logEvent("PROMOTION_SCREEN_OPENED");
}

void iPadPromotionsViewController::viewWillDisappear(bool animated)
{
    iPadTabViewController::viewWillDisappear(animated);
    for (ShopRequestRef* request : {&mRequest, &mShopRequest}) {
        if (*request) {
            (*request)->cancel();
            request->reset();
        }
    }
    showIndicator(false);
}

void iPadPromotionsViewController::showIndicator(bool show)
{
    if (!viewIndicator)
        return;
    if (show) {
        viewIndicator->setFrame(view()->bounds());
        view()->addSubview(viewIndicator);
    } else {
        viewIndicator->removeFromSuperview();
    }
}

void iPadPromotionsViewController::reloadCollectionView()
{
    std::weak_ptr<bool> alive = mAlive;
    foundation::dispatchMain([this, alive] {
        if (alive.lock() && collectionView)
            collectionView->reloadData();
    });
}

void iPadPromotionsViewController::showStoredPromotions()
{
    mGrid->loadFromStore();
    reloadCollectionView();
}

int iPadPromotionsViewController::numberOfItemsInSection(ui::CollectionView&, int)
{
    return mGrid->numberOfItems();
}

std::shared_ptr<ui::CollectionViewCell> iPadPromotionsViewController::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                                          ui::IndexPath indexPath)
{
    return mGrid->cellForItem(view, indexPath);
}

std::optional<ui::Size> iPadPromotionsViewController::sizeForItemAtIndexPath(ui::CollectionView&,
                                                                             ui::CollectionViewFlowLayout&,
                                                                             ui::IndexPath indexPath)
{
    return mGrid->sizeForItem(indexPath.row);
}

void iPadPromotionsViewController::shopRequest(ShopRequest* request, bool success)
{
    if (!success) {
        loginFailedShopRequest(request);
        return;
    }
    if (request == mRequest.get()) {
        Utils::setSettingsInt("PromotionLoaded", 1);
        showIndicator(false);
        showStoredPromotions();
        mRequest.reset();
    } else if (request == mShopRequest.get()) {
        Utils::setSettingsInt("ShopLoaded", 1);
        mShopRequest.reset();
    }
}

void iPadPromotionsViewController::loginFailedShopRequest(ShopRequest* request)
{
    if (request == mRequest.get()) {
        showIndicator(false);
        labelNoConnection->setText(foundation::localizedString("promotion.error"));
        labelNoConnection->setHidden(false);
        mRequest.reset();
    } else if (request == mShopRequest.get()) {
        mShopRequest.reset();
    }
}
