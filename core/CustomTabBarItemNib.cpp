// The interface file "CustomTabBarItem": an 80 × 60 point tab with the selected background filling
// it, a 32-point icon over a small white title, and the badge at the top right corner, its picture
// and text stretching with it.

#include "core/CustomTabBarItem.h"

#include "platform/ui/Nib.h"

namespace {

// The bar sets its own frame on a loaded tab, so this size mainly fixes the proportions from which
// the autoresizing masks below work.
constexpr double Width = 80;
constexpr double Height = 60;
// The badge starts as a square of the minimum width, which ties its first layout to the same
// constant the item class publishes.
constexpr double BadgeSide = CustomTabBarItem::BadgeMinimumWidth;
constexpr unsigned Filling = ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight;

// Builds one tab and returns it as the sole top-level object. The responder argument is ignored,
// so nothing is connected to an owner here.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto item = std::make_shared<CustomTabBarItem>(ui::Rect{0, 0, Width, Height});
    item->setBackgroundColor(ui::Color::clearColor());

    // Subviews draw in the order they are added: the background has to come first, or it would
    // cover the icon and the title.
    auto selected = item->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, Width, Height}));
    selected->setImage(ui::Image::imageNamed("selectedItemBackground"));
    selected->setAutoresizingMask(Filling);

    // Centred across the tab: (80 - 32) / 2 = 24, so the icon spans x 24 to 56 and y 6 to 38,
    // ending 2 points above the title.
    auto icon = item->addSubview(std::make_shared<ui::ImageView>(ui::Rect{(Width - 32) / 2, 6, 32, 32}));
    icon->setContentMode(ui::ContentMode::Center);
    // With both side margins flexible and the width fixed, the icon stays centred and keeps its
    // size when the tab's width changes.
    icon->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);

    auto title = item->addSubview(std::make_shared<ui::Label>(ui::Rect{0, 40, Width, 16}));
    title->setFont(ui::Font::fontWithName("Arial-BoldMT", 11));
    title->setTextColor(ui::Color::whiteColor());
    title->setBackgroundColor(ui::Color::clearColor());
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setAutoresizingMask(ui::AutoresizingFlexibleWidth);

    // Measured from the right edge; with just the left margin flexible, the badge keeps that
    // distance when the tab is resized.
    auto badge = item->addSubview(std::make_shared<ui::View>(
        ui::Rect{Width - CustomTabBarItem::BadgeRightInset - BadgeSide, 2, BadgeSide, BadgeSide}));
    badge->setBackgroundColor(ui::Color::clearColor());
    // Touches fall through the badge to the tab, so a tap on the badge still selects it.
    badge->setUserInteractionEnabled(false);
    badge->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    auto badgeImage = badge->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, BadgeSide, BadgeSide}));
    badgeImage->setAutoresizingMask(Filling);
    auto badgeText = badge->addSubview(std::make_shared<ui::Label>(ui::Rect{0, 0, BadgeSide, BadgeSide}));
    badgeText->setFont(ui::Font::fontWithName("Arial-BoldMT", 13));
    badgeText->setTextColor(ui::Color::whiteColor());
    badgeText->setBackgroundColor(ui::Color::clearColor());
    badgeText->setTextAlignment(ui::TextAlignment::Center);
    badgeText->setAutoresizingMask(Filling);

    // The parts are handed over before awakeFromNib, the point at which a loaded object may expect
    // its outlets to be set.
    item->setSelectedBackground(selected);
    item->setIconImageView(icon);
    item->setTitleString(title);
    item->setBadgeView(badge);
    item->setBadgeImageView(badgeImage);
    item->setBadgeLabel(badgeText);
    item->awakeFromNib();
    return {item};
}

} // namespace

void registerCustomTabBarItemNib()
{
    // Each tab bar registers on construction, so later calls must find the name taken and do
    // nothing.
    if (!ui::Nib::exists("CustomTabBarItem"))
        ui::Nib::registerBuilder("CustomTabBarItem", build);
}
