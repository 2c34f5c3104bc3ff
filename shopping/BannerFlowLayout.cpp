/*
 * Hands layout preparation on to the base flow layout unchanged.
 */
#include "shopping/BannerFlowLayout.h"

void BannerFlowLayout::prepareLayout()
{
    ui::CollectionViewFlowLayout::prepareLayout();
}
