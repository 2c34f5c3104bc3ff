// The interface file "HomeMenuItem": one home tile, a mint square with rounded corners (darker
// while touched), the icon centred in its upper part, the caption along its bottom, and the count
// badge on its top right corner. Built at 75 points a side; the home sizes each tile.

#include "app/HomeMenuItem.h"

#include "core/CustomColor.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Side = 75;
constexpr double CornerRadius = 7;

// Draws the smallest square that holds the four corners: 2 * 7 + 2 = 16 points. The 7 point insets
// keep the corners unstretched, so only the 2 points in the middle grow with the tile.
std::shared_ptr<ui::Image> tileBackground(const ui::Color& colour)
{
    const double side = 2 * CornerRadius + 2;
    auto image = ui::Image::drawn({side, side}, 2, [&](ui::GraphicsContext& c) {
        c.setFillColor(colour);
        c.fillRect({0, 0, side, side}, CornerRadius);
    });
    return image->resizableImageWithCapInsets({CornerRadius, CornerRadius, CornerRadius, CornerRadius});
}

// The order of the addSubview calls is the stacking order: background at the back, badge in front.
// The subviews take no touches themselves, so that a tap anywhere on the tile reaches the control.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto item = std::make_shared<HomeMenuItem>(ui::Rect{0, 0, Side, Side});
    item->setBackgroundColor(ui::Color::clearColor());

    auto background = item->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, Side, Side}));
    background->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    background->setImage(tileBackground(CustomColor::mintColor()));
    // Shown while HomeMenuItem::setHighlighted has the background highlighted.
    background->setHighlightedImage(tileBackground(ui::Color::rgb255(118, 186, 169)));
    background->setUserInteractionEnabled(false);

    auto icon = item->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 6, Side, 44}));
    // The icon's area grows with the tile but keeps its margins of 6 above and 25 below; a tile of
    // 90 points gives it a height of 59. The picture is centred in that area, not scaled.
    icon->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    icon->setContentMode(ui::ContentMode::Center);
    icon->setUserInteractionEnabled(false);

    auto caption = item->addSubview(std::make_shared<ui::Label>(ui::Rect{3, 52, Side - 6, 16}));
    // Only the top margin gives way, so the caption keeps its height of 16 and stays 7 points
    // above the bottom edge at any tile size.
    caption->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    caption->setFont(ui::Font::fontWithName("Ardane-Medium", 11));
    caption->setTextAlignment(ui::TextAlignment::Center);
    caption->setAdjustsFontSizeToFitWidth(true);
    // A long caption may shrink from 11 to 7.7 points.
    caption->setMinimumScaleFactor(0.7);
    caption->setBackgroundColor(ui::Color::clearColor());
    caption->setUserInteractionEnabled(false);

    // The badge hangs over the tile's top right corner; it widens to the left for longer counts.
    auto badge = item->addSubview(std::make_shared<ui::View>(ui::Rect{Side - 21, -4, 25, 20}));
    // The left and bottom margins give way, so the badge keeps its size and its 4 point overhang
    // at the top and right when the tile is resized.
    badge->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleBottomMargin);
    badge->setBackgroundColor(ui::Color::clearColor());
    badge->setUserInteractionEnabled(false);
    badge->setHidden(true);
    auto badgeImage = badge->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, 25, 20}));
    // Image and label follow the badge's width, so setNewItems needs to resize only the badge
    // view.
    badgeImage->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    auto badgeLabel = badge->addSubview(std::make_shared<ui::Label>(ui::Rect{0, 0, 25, 20}));
    badgeLabel->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    badgeLabel->setFont(ui::Font::fontWithName("Ardane-Bold", 12));
    badgeLabel->setTextColor(ui::Color::whiteColor());
    badgeLabel->setTextAlignment(ui::TextAlignment::Center);
    badgeLabel->setBackgroundColor(ui::Color::clearColor());

    item->backgrounImageView = background;
    item->imageIcon = icon;
    item->labelCaption = caption;
    item->badgeView = badge;
    item->badgeImage = badgeImage;
    item->badgeLabel = badgeLabel;
    item->awakeFromNib();
    return {item};
}

} // namespace

void registerHomeMenuItemNib()
{
    // Makes repeated calls harmless: a builder already registered under the name stays.
    if (!ui::Nib::exists("HomeMenuItem"))
        ui::Nib::registerBuilder("HomeMenuItem", build);
}
