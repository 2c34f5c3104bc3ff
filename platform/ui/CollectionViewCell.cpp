/*
 * Builds a cell around one content view that starts at the cell's own size and, through its
 * flexible mask, follows later resizes.
 */
#include "platform/ui/CollectionViewCell.h"

namespace ui {

CollectionViewCell::CollectionViewCell(Rect frame, std::string reuseIdentifier)
    : View(frame)
    , m_reuseIdentifier(std::move(reuseIdentifier))
{
    m_contentView = addSubview(std::make_shared<View>(Rect{0, 0, frame.size.width, frame.size.height}));
    m_contentView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    m_contentView->setBackgroundColor(Color::clearColor());
}

} // namespace ui
