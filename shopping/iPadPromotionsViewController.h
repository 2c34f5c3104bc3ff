#pragma once
// The tablet's content screen of the current promotions: the promotion cards in a three-column
// waterfall. Every appearance shows the promotions stored this run or asks for them (and for the
// shop list when it is missing); offline it shows what this run stored, or its no-connection text
// when there is nothing to show. Main thread only; the tablet container keeps it for the run.
// Leaving cancels and forgets both requests, so the next appearance asks again.

#include "core/TitleLabel.h"
#include "core/iPadTabViewController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/Label.h"
#include "shopping/PromotionGrid.h"
#include "shopping/ShopRequest.h"

#include <memory>
#include <string>
#include <vector>

class iPadPromotionsViewController : public iPadTabViewController,
                                     public ShopRequestDelegate,
                                     public ui::CollectionViewDataSource,
                                     public ui::CollectionViewDelegateFlowLayout {
public:
    static constexpr int Columns = 3;
    static constexpr double Spacing = 20;

    // Interface file "iPadPromotionsView".
    explicit iPadPromotionsViewController(std::string nibName = "iPadPromotionsView");
    ~iPadPromotionsViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The indicator view on top of the screen, or taken away.
    void showIndicator(bool show);
    // Reloads the grid in a later turn of the main loop.
    void reloadCollectionView();

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   ui::IndexPath indexPath) override;
    bool shouldHighlightItemAtIndexPath(ui::CollectionView&, ui::IndexPath) override { return false; }
    std::optional<ui::Size> sizeForItemAtIndexPath(ui::CollectionView& collectionView,
                                                   ui::CollectionViewFlowLayout& layout,
                                                   ui::IndexPath indexPath) override;

    void shopRequest(ShopRequest* request, bool success) override;
    void loginFailedShopRequest(ShopRequest* request) override;

    const std::vector<PromotionRef>& data() const { return mGrid->data(); }
    const std::map<std::string, double>& imageHeightDict() const { return mGrid->imageHeightDict(); }
    const ShopRequestRef& promotionRequest() const { return mRequest; }
    const ShopRequestRef& shopListRequest() const { return mShopRequest; }

    // Outlets (set by the interface file).
    std::shared_ptr<TitleLabel> labelTitle;
    std::shared_ptr<ui::Label> labelNoConnection;
    std::shared_ptr<ui::View> viewIndicator;
    std::shared_ptr<ui::CollectionView> collectionView;

private:
    void showStoredPromotions();

    std::shared_ptr<PromotionGrid> mGrid;
    ShopRequestRef mRequest;
    ShopRequestRef mShopRequest;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

void registeriPadPromotionsViewNib();
