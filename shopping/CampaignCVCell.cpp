/*
 * Puts one picture view into the content view, resizing with it, and empties that view between
 * uses.
 */
#include "shopping/CampaignCVCell.h"

CampaignCVCell::CampaignCVCell(ui::Rect frame, std::string reuseIdentifier)
    : ui::CollectionViewCell(frame, std::move(reuseIdentifier))
{
    mImageCampaign = contentView()->addSubview(
        std::make_shared<ui::ImageView>(ui::Rect{0, 0, frame.size.width, frame.size.height}));
    mImageCampaign->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    mImageCampaign->setContentMode(ui::ContentMode::ScaleAspectFill);
}

void CampaignCVCell::prepareForReuse()
{
    ui::CollectionViewCell::prepareForReuse();
    // The setter can replace the picture view, even with null, hence the check.
    if (mImageCampaign)
        mImageCampaign->setImage(nullptr);
}
