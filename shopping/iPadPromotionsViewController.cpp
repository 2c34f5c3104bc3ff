/*
 * Joins the tablet tab screen to the shared promotion grid by handing it two callbacks at
 * construction, one for the loading cover and one for redrawing the cards. The view setup then
 * prepares the layout, cell and texts and attaches the loader to the grid and the no-connection
 * label. From then on an appearance starts the loader and a disappearance stops it.
 */
#include "shopping/iPadPromotionsViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/ui/WaterfallLayout.h"
#include "shopping/PromoCell.h"

iPadPromotionsViewController::iPadPromotionsViewController(std::string nibName)
    : iPadTabViewController(std::move(nibName))
    , PromotionGridScreen(PromotionGrid::tablet(), {.showLoading = [this](bool show) { showIndicator(show); },
                                                    .reload = [this] { reloadCollectionView(); }})
{
    registeriPadPromotionsViewNib();
    registerPromoCellNib();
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
    // The loader gets plain pointers, so the interface file must have set both outlets before this
    // point.
    mLoader.attach(collectionView.get(), labelNoConnection.get());
    labelTitle->setText(foundation::localizedString("promotion.title"));
    labelNoConnection->setText(foundation::localizedString("promotion.error"));
}

void iPadPromotionsViewController::viewWillAppear(bool animated)
{
    iPadTabViewController::viewWillAppear(animated);
    mLoader.load();
    services::Analytics::logEvent("PROMOTION_SCREEN_OPENED");
}

void iPadPromotionsViewController::viewWillDisappear(bool animated)
{
    iPadTabViewController::viewWillDisappear(animated);
    mLoader.stop();
}

void iPadPromotionsViewController::showIndicator(bool show)
{
    if (!viewIndicator)
        return;
    if (show) {
        // The frame is renewed at every showing, because a cover that is off the screen does not
        // follow changes of the view's size.
        viewIndicator->setFrame(view()->bounds());
        view()->addSubview(viewIndicator);
    } else {
        viewIndicator->removeFromSuperview();
    }
}

void iPadPromotionsViewController::reloadCollectionView()
{
    // The weak copy of mAlive expires with the screen, so a block that runs after the screen is
    // gone fails the lock. The lock has to be tested first, since collectionView is itself a
    // member of the screen.
    std::weak_ptr<bool> alive = mAlive;
    foundation::dispatchMain([this, alive] {
        if (alive.lock() && collectionView)
            collectionView->reloadData();
    });
}
