#pragma once
// A collection-view cell of one campaign banner: a picture filling the cell. Main thread only; the
// cell owns its picture view.

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"

#include <memory>

class CampaignCVCell : public ui::CollectionViewCell {
public:
    explicit CampaignCVCell(ui::Rect frame = {}, std::string reuseIdentifier = {});

    const std::shared_ptr<ui::ImageView>& imageCampaign() const { return mImageCampaign; }
    void setImageCampaign(std::shared_ptr<ui::ImageView> imageView) { mImageCampaign = std::move(imageView); }

    // The next campaign starts without the last one's picture.
    void prepareForReuse() override;

private:
    std::shared_ptr<ui::ImageView> mImageCampaign;
};
