#pragma once
// What the phone and tablet promotion screens share beside their own base screen: the grid outlet,
// its data source and layout delegate over a PromotionLoader, and what the loader holds. Main
// thread only; it takes itself off the grid when it goes.

#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "shopping/PromotionLoader.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class PromotionGridScreen : public ui::CollectionViewDataSource, public ui::CollectionViewDelegateFlowLayout {
public:
    PromotionGridScreen(PromotionGrid::Metrics metrics, PromotionLoader::Hooks hooks);

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   ui::IndexPath indexPath) override;
    std::optional<ui::Size> sizeForItemAtIndexPath(ui::CollectionView& collectionView,
                                                   ui::CollectionViewFlowLayout& layout,
                                                   ui::IndexPath indexPath) override;

    const std::vector<PromotionRef>& data() const { return mLoader.grid().data(); }
    const std::map<std::string, double>& imageHeightDict() const { return mLoader.grid().imageHeightDict(); }
    const ShopRequestRef& promotionRequest() const { return mLoader.promotionRequest(); }
    const ShopRequestRef& shopListRequest() const { return mLoader.shopListRequest(); }

    // Outlet (set by the interface file).
    std::shared_ptr<ui::CollectionView> collectionView;

protected:
    PromotionLoader mLoader;

public:
    // Set by the interface file; last, so it lets go before any other member.
    foundation::ScopedDelegation collectionDelegation;
};
