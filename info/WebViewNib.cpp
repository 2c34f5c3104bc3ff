// The interface file "WebView": the page under the status bar, the top bar over it (close button,
// a hidden menu button in the same place, the title and the loading indicator at the right end),
// and the back/forward bar along the bottom, hidden until the page has a history.

#include "info/WebViewController.h"

#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "core/iPadPendingScreen.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double Height = 568;
constexpr double BarHeight = 44;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});

    auto page = root->addSubview(std::make_shared<web::WebView>(
        ui::Rect{0, ScreenTopBar::Top, Width, Height - ScreenTopBar::Top}));
    page->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    auto bar = ScreenTopBar::addTo(*root);
    // The tablet container's menu sign, where the other tablet screens have it.
    auto menu = bar->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, BarHeight + 10, BarHeight}));
    menu->setImage(iPadPendingScreen::menuSign(), ui::ControlStateNormal);
    menu->setHidden(true);
    auto indicator = bar->addSubview(std::make_shared<ui::ActivityIndicatorView>(
        ui::Rect{Width - 40, (BarHeight - 20) / 2, 20, 20}));
    indicator->setHidesWhenStopped(true);

    auto bottom = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, Height, Width, BarHeight}));
    bottom->setBackgroundColor(ui::Color::rgb255(25, 25, 25));
    bottom->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    bottom->setHidden(true);
    auto back = ScreenParts::addArrowButton(*bottom, {10, 0, 60, BarHeight}, "\u2039");
    auto forward = ScreenParts::addArrowButton(*bottom, {80, 0, 60, BarHeight}, "\u203a");

    if (auto* screen = dynamic_cast<WebViewController*>(owner)) {
        screen->webView = page;
        screen->webViewTitle = bar->titleLabel();
        screen->setTitleLabel(bar->titleLabel());
        screen->closeButton = bar->backButton();
        screen->menuButton = menu;
        screen->indicator = indicator;
        screen->topNavView = bar;
        screen->setTopSwipeView(bar);
        screen->bottomBarView = bottom;
        screen->backButton = back;
        screen->forwardButton = forward;
        screen->activityXConstraint = indicator->frame().origin.x;
        screen->bottomContainterPosConstraint = -BarHeight;
        bar->backButton()->addTarget(owner, [screen](ui::Control&) {
            if (screen->menuViewController())
                screen->dismissController();
            else
                screen->closeClick();
        }, ui::ControlEventTouchUpInside);
        menu->addTarget(owner, [screen](ui::Control&) { screen->menuButtonPressed(); }, ui::ControlEventTouchUpInside);
        back->addTarget(owner, [screen](ui::Control&) { screen->backClick(); }, ui::ControlEventTouchUpInside);
        forward->addTarget(owner, [screen](ui::Control&) { screen->forwardClick(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registerWebViewNib()
{
    if (!ui::Nib::exists("WebView"))
        ui::Nib::registerBuilder("WebView", build);
}
