/*
 * Answers the collection view's questions about item count, cells and card sizes by handing each
 * one to the loader's PromotionGrid, so the screen holds no promotion list of its own. The section
 * number is ignored: a second section would repeat the same promotions.
 */
#include "shopping/PromotionGridScreen.h"

#include "shopping/PromoCell.h"

PromotionGridScreen::PromotionGridScreen(PromotionGrid::Metrics metrics, PromotionLoader::Hooks hooks)
    : mLoader(metrics, std::move(hooks))
{
}

int PromotionGridScreen::numberOfItemsInSection(ui::CollectionView&, int)
{
    return mLoader.grid().numberOfItems();
}

std::shared_ptr<ui::CollectionViewCell> PromotionGridScreen::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                                 ui::IndexPath indexPath)
{
    return mLoader.grid().cellForItem(view, indexPath);
}

std::optional<ui::Size> PromotionGridScreen::sizeForItemAtIndexPath(ui::CollectionView&, ui::CollectionViewFlowLayout&,
                                                                    ui::IndexPath indexPath)
{
    return mLoader.grid().sizeForItem(indexPath.row);
}
