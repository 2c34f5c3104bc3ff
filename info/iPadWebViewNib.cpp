// The interface file "iPadWebView": the tablet's full-screen page: the top bar (close button, the
// title, the loading indicator at the right end), the page, and the back/forward bar along the
// bottom.

#include "info/iPadWebViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/ui/Nib.h"

namespace {

// The layout is drawn for a 768 by 1024 portrait screen, and the autoresizing masks adapt it to
// other sizes.
constexpr double Width = 768;
constexpr double Height = 1024;
constexpr double BarHeight = 44;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});
    auto bar = ScreenTopBar::addTo(*root);
    // Centred in a height of 44, at y = (44 - 20) / 2 = 12. It starts at x = 728 and ends 20
    // points before the right edge, and the flexible left margin keeps that distance when the
    // width changes.
    auto indicator = bar->addSubview(std::make_shared<ui::ActivityIndicatorView>(
        ui::Rect{Width - 40, (BarHeight - 20) / 2, 20, 20}));
    indicator->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    indicator->setHidesWhenStopped(true);

    const double top = ScreenTopBar::Top + ScreenTopBar::Height;
    // The page gets what is left between the bars: it ends at 1024 - 44 = 980, exactly where the
    // bottom bar begins.
    auto page = root->addSubview(std::make_shared<web::WebView>(ui::Rect{0, top, Width, Height - top - BarHeight}));
    page->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    auto bottom = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, Height - BarHeight, Width, BarHeight}));
    bottom->setBackgroundColor(CustomColor::topBarColor());
    // The flexible top margin holds the bar to the bottom edge while the page above it takes up
    // the change in height.
    bottom->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    auto back = ScreenParts::addArrowButton(*bottom, {10, 0, 60, BarHeight}, "\u2039");
    auto forward = ScreenParts::addArrowButton(*bottom, {80, 0, 60, BarHeight}, "\u203a");

    // With an owner of another type, or none, the views are still built but stay unconnected.
    if (auto* screen = dynamic_cast<iPadWebViewController*>(owner)) {
        screen->webView = page;
        screen->webViewTitle = bar->titleLabel();
        screen->setTitleLabel(bar->titleLabel());
        screen->closeButton = bar->backButton();
        screen->indicator = indicator;
        screen->backButton = back;
        screen->forwardButton = forward;
        // Connects one button to one member function. Screen and action are copied into the
        // closure, since the parameter is gone once this helper returns; the plain pointer avoids
        // a cycle with the controller, which owns the buttons.
        auto on = [screen](ui::Control& control, void (iPadWebViewController::*action)()) {
            control.addTarget(screen, [screen, action](ui::Control&) { (screen->*action)(); },
                              ui::ControlEventTouchUpInside);
        };
        // The top bar's back button closes the whole page; the arrow in the bottom bar steps back
        // through the web history.
        on(*bar->backButton(), &iPadWebViewController::closeClick);
        on(*back, &iPadWebViewController::backClick);
        on(*forward, &iPadWebViewController::forwardClick);
    }
    return {root};
}

} // namespace

void registeriPadWebViewNib()
{
    if (!ui::Nib::exists("iPadWebView"))
        ui::Nib::registerBuilder("iPadWebView", build);
}
