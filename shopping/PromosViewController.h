#pragma once
// The phone screen of the current promotions, a child screen of the home screen: a grid of
// promotion cards from the store, asking the service for the promotion list (and the shop list)
// when this run has not stored them yet. Offline it shows what this run stored, or its
// no-connection text when there is nothing to show. Main thread only; make it with
// std::make_shared. Its requests are cancelled when it is about to disappear, so none reports to
// a screen that has gone.

#include "core/MenuItemViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/Label.h"
#include "shopping/PromotionGrid.h"
#include "shopping/ShopRequest.h"

#include <memory>
#include <string>
#include <vector>

class PromosViewController : public MenuItemViewController,
                             public ShopRequestDelegate,
                             public ui::CollectionViewDataSource,
                             public ui::CollectionViewDelegateFlowLayout {
public:
    // `nibName` "PromosView".
    explicit PromosViewController(std::string nibName);
    ~PromosViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   ui::IndexPath indexPath) override;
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
    std::shared_ptr<TitleLabel> mTitle;
    std::shared_ptr<ui::Label> mNoConnection;
    std::shared_ptr<ui::ActivityIndicatorView> mLoad;
    std::shared_ptr<ui::CollectionView> collectionView;

private:
    void showStoredPromotions();

    std::shared_ptr<PromotionGrid> mGrid;
    ShopRequestRef mRequest;
    ShopRequestRef mShopRequest;
};

void registerPromosViewNib();
