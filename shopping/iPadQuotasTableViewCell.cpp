/*
 * Reworks the slots of an allowance row for the tablet in didShowQuotasItem, and replaces the
 * phone's layout step with the plain table cell's.
 */
#include "shopping/iPadQuotasTableViewCell.h"

#include "core/ImageOperations.h"

#include <algorithm>

std::shared_ptr<iPadQuotasTableViewCell> iPadQuotasTableViewCell::quotasTableViewCell()
{
    registerIPadQuotasTableViewCellNib();
    return loadCell<iPadQuotasTableViewCell>("iPadQuotasTableViewCell");
}

void iPadQuotasTableViewCell::didShowQuotasItem()
{
    for (auto& slot : quotasAlternativeViews) {
        // Line breaks become spaces, so "1\nlitre" reads "1 litre".
        auto text = slot->alternativeItemTitle->text();
        if (!text.empty()) {
            std::replace(text.begin(), text.end(), '\n', ' ');
            slot->alternativeItemTitle->setText(text);
        }
        // The enlarged picture replaces the slot's own, so this must run once per freshly set
        // picture: 40 by 30 becomes 60 by 45, and a second run would make it 90 by 67.5.
        if (auto image = slot->alternativeItemImageView->image()) {
            const auto size = image->size();
            slot->alternativeItemImageView->setImage(
                imageScaledToSize(*image, {size.width * PictureScale, size.height * PictureScale}));
        }
    }
}

void iPadQuotasTableViewCell::layoutSubviews()
{
    // Skips the phone's rightmost-slot rule; the titles keep their interface-file frames.
    ui::TableViewCell::layoutSubviews();
}
