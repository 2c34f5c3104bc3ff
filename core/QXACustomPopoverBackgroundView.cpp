/*
 * Sets up a stretchable picture as a subview that follows the popover frame's size; a missing
 * picture leaves the image view empty.
 */
#include "core/QXACustomPopoverBackgroundView.h"

QXACustomPopoverBackgroundView::QXACustomPopoverBackgroundView(ui::Rect frame)
    : ui::PopoverBackgroundView(frame)
{
    auto image = ui::Image::imageNamed("modalViewBackground");
    if (image) {
        // Stretched on its centre lines, as the panels' background.
        const ui::Size size = image->size();
        image = image->resizableImageWithCapInsets(
            {size.height / 2 - 1, size.width / 2 - 1, size.height / 2, size.width / 2});
    }
    // Takes bounds rather than frame, because a subview is placed in this view's own coordinates
    // and the frame's origin would shift it.
    m_backgroundImageView = addSubview(std::make_shared<ui::ImageView>(bounds()));
    m_backgroundImageView->setImage(image);
    m_backgroundImageView->setBackgroundColor(ui::Color::clearColor());
    m_backgroundImageView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
}
