/*
 * Builds a picture view over a caption of up to three lines and places both from the slot's
 * current bounds. The picture's height decides where the caption starts, so a new picture needs a
 * new layout pass.
 */
#include "shopping/QuotasAlternativeView.h"

#include <algorithm>

QuotasAlternativeView::QuotasAlternativeView(ui::Rect frame) : ui::View(frame)
{
    setBackgroundColor(ui::Color::clearColor());
    alternativeItemImageView = addSubview(std::make_shared<ui::ImageView>());
    alternativeItemImageView->setContentMode(ui::ContentMode::Center);
    alternativeItemTitle = addSubview(std::make_shared<ui::Label>());
    alternativeItemTitle->setFont(ui::Font::fontWithName("Ardane-Regular", 10));
    alternativeItemTitle->setTextColor(ui::Color::whiteColor());
    alternativeItemTitle->setTextAlignment(ui::TextAlignment::Center);
    alternativeItemTitle->setNumberOfLines(3);
}

void QuotasAlternativeView::clear()
{
    alternativeItemTitle->setText({});
    alternativeItemImageView->setImage(nullptr);
}

void QuotasAlternativeView::layoutSubviews()
{
    const double width = bounds().width();
    double side = PictureSide;
    // The picture area is at least PictureSide high and at most as high as the slot is wide. In a
    // slot 70 wide, a picture 30 high gets 40, one of 60 gets 60 and one of 100 gets 70.
    if (auto& image = alternativeItemImageView->image())
        side = std::min(width, std::max(image->size().height, PictureSide));
    alternativeItemImageView->setFrame({0, 0, width, side});
    alternativeItemTitle->setFrame({0, side + 2, width, std::max(0.0, bounds().height() - side - 2)});
}
