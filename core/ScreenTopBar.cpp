/*
 * Lays out a fixed-height bar with a back button and a title. addTo() sizes the bar from the
 * root's present bounds, so the root needs its size first; later width changes go through the
 * autoresizing masks.
 */
#include "core/ScreenTopBar.h"

#include "core/CustomColor.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

namespace {

std::shared_ptr<ui::Image> backChevron()
{
    return ui::Image::drawn({12, 20}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(2);
        c.strokeLine({10, 1}, {2, 10});
        c.strokeLine({2, 10}, {10, 19});
    });
}

} // namespace

std::shared_ptr<ScreenTopBar> ScreenTopBar::addTo(ui::View& root)
{
    auto bar = root.addSubview(std::make_shared<ScreenTopBar>(ui::Rect{0, Top, root.bounds().size.width, Height}));
    bar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    return bar;
}

ScreenTopBar::ScreenTopBar(ui::Rect frame)
    : ui::View(frame)
{
    setBackgroundColor(CustomColor::backgroundColor());
    m_backButton = addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, Height, Height}));
    m_backButton->setImage(backChevron(), ui::ControlStateNormal);
    // Leaving 50 points on both sides clears the 44-point button and keeps the title centred: a
    // bar 320 wide gets a title 220 wide.
    m_titleLabel = addSubview(std::make_shared<TitleLabel>(ui::Rect{50, 0, frame.size.width - 100, Height}));
    m_titleLabel->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    m_titleLabel->setTextColor(ui::Color::whiteColor());
    m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
}
