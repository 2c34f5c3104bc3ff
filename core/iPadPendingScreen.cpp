/*
 * Builds its views in code instead of from an interface file. loadView makes the root view, the
 * bar, the menu button and the title label; viewDidLoad then runs the base's set-up and writes the
 * localized title. The label has to be handed over in loadView, because viewDidLoad looks it up
 * through titleLabel().
 */
#include "core/iPadPendingScreen.h"

#include "core/CustomColor.h"
#include "core/TitleLabel.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

std::shared_ptr<ui::Image> iPadPendingScreen::menuSign()
{
    return ui::Image::drawn({22, 16}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(2);
        // Two-point strokes centred on 1, 8 and 15 cover 0 to 2, 7 to 9 and 14 to 16, so the outer
        // bars touch the image's edges without being cut.
        for (double y : {1.0, 8.0, 15.0})
            c.strokeLine({1, y}, {21, y});
    });
}

iPadPendingScreen::iPadPendingScreen(std::string nibName, std::string titleKey)
    : iPadTabViewController(std::move(nibName))
    , m_titleKey(std::move(titleKey))
{
}

void iPadPendingScreen::loadView()
{
    // The finished screen's interface file is not registered yet: a plain screen-sized view.
    const ui::Rect bounds{{0, 0}, ui::Screen::TabletSize};
    auto root = std::make_shared<ui::View>(bounds);
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    setView(root);

    m_topBar = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, StatusBarHeight, bounds.width(), BarHeight}));
    m_topBar->setBackgroundColor(CustomColor::topBarColor());
    m_topBar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    m_menuButton = m_topBar->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, BarHeight + 10, BarHeight}));
    m_menuButton->setImage(menuSign(), ui::ControlStateNormal);
    m_menuButton->addTarget(this, [this](ui::Control&) { menuButtonPressed(); }, ui::ControlEventTouchUpInside);
    // The label starts 64 points in and is 128 narrower than the bar, so its margins match and it
    // stays clear of the 54-point button.
    auto title = m_topBar->addSubview(
        std::make_shared<TitleLabel>(ui::Rect{BarHeight + 20, 0, bounds.width() - 2 * (BarHeight + 20), BarHeight}));
    title->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    title->setTextColor(ui::Color::whiteColor());
    title->setTextAlignment(ui::TextAlignment::Center);
    setTitleLabel(title);
}

void iPadPendingScreen::viewDidLoad()
{
    iPadTabViewController::viewDidLoad();
    if (auto* title = dynamic_cast<TitleLabel*>(titleLabel().get()))
        title->setText(foundation::localizedString(m_titleKey));
}
