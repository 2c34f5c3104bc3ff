/*
 * Builds the bar, its menu button and its title inside a given root and returns them together. It
 * connects no action and sets no text, so the caller does both with the returned parts.
 */
#include "shopping/TabletTopBar.h"

#include "core/CustomColor.h"
#include "core/iPadPendingScreen.h"

TabletTopBar TabletTopBar::add(ui::View& root, double width)
{
    const double barTop = iPadPendingScreen::StatusBarHeight, barHeight = iPadPendingScreen::BarHeight;
    TabletTopBar parts;
    parts.bar = root.addSubview(std::make_shared<ui::View>(ui::Rect{0, barTop, width, barHeight}));
    parts.bar->setBackgroundColor(CustomColor::topBarColor());
    parts.bar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    parts.menu = parts.bar->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, barHeight + 10, barHeight}));
    parts.menu->setImage(iPadPendingScreen::menuSign(), ui::ControlStateNormal);
    // Equal margins on both sides keep the text centred in the bar. With a 44 pt bar and a width
    // of 768, the title starts at 64 and is 640 wide, clear of the 54 pt button.
    parts.title = parts.bar->addSubview(
        std::make_shared<TitleLabel>(ui::Rect{barHeight + 20, 0, width - 2 * (barHeight + 20), barHeight}));
    parts.title->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    parts.title->setTextColor(ui::Color::whiteColor());
    parts.title->setTextAlignment(ui::TextAlignment::Center);
    return parts;
}
