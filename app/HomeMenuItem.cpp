/*
 * Shows a tile's stored caption, icon name and count in its outlets and passes its taps on. The
 * caption and icon setters only store, so update must follow them; setNewItems shows its count at
 * once. Outlets are checked before use, so a tile lacking some still works.
 */
#include "app/HomeMenuItem.h"

#include "platform/ui/Image.h"
#include "platform/ui/TextMeasure.h"

#include <algorithm>
#include <string>

namespace {

constexpr double BadgeTextPadding = 6;
constexpr double BadgeMinimumWidth = 25;
constexpr double BadgeLeftCap = 12;

} // namespace

void HomeMenuItem::awakeFromNib()
{
    addTarget(this, [this](ui::Control&) { buttonClicked(); }, ui::ControlEventTouchUpInside);
}

void HomeMenuItem::buttonClicked()
{
    if (mDelegate)
        mDelegate->menuItemClicked(this);
}

void HomeMenuItem::setHighlighted(bool highlighted)
{
    // Compared before the base call, which may change the value.
    const bool changed = highlighted != isHighlighted();
    ui::Control::setHighlighted(highlighted);
    if (changed && backgrounImageView)
        backgrounImageView->setHighlighted(highlighted);
}

void HomeMenuItem::update()
{
    if (imageIcon)
        imageIcon->setImage(ui::Image::imageNamed(mIconName));
    if (labelCaption) {
        labelCaption->setText(mCaption);
        labelCaption->setTextColor(ui::Color::rgb255(33, 33, 33));
    }
    // Passing the stored count again redraws the badge.
    setNewItems(mNewItems);
}

void HomeMenuItem::setNewItems(long newItems)
{
    mNewItems = newItems;
    if (!badgeView || !badgeLabel)
        return;
    if (newItems < 1) {
        badgeView->setHidden(true);
        return;
    }
    std::string text = std::to_string(newItems);
    const double textWidth = ui::TextMeasure::sizeWithFont(text, badgeLabel->font()).width;
    if (badgeImage && !badgeImage->image()) {
        if (auto badge = ui::Image::imageNamed("BadgeIcon"))
            badgeImage->setImage(badge->stretchableImageWithLeftCapWidth(BadgeLeftCap, 0));
    }
    // The badge grows to the left: its right edge stays on the tile's corner.
    ui::Rect frame = badgeView->frame();
    const double width = std::max(textWidth + 2 * BadgeTextPadding, BadgeMinimumWidth);
    // With text 20 wide the width is max(20 + 12, 25) = 32. A badge at x 54, 25 wide, moves 7 left
    // to 47, and its right edge stays at 79.
    frame.origin.x -= width - frame.size.width;
    frame.size.width = width;
    badgeView->setFrame(frame);
    badgeLabel->setText(std::move(text));
    badgeView->setHidden(false);
}
