/*
 * Runs a web page screen from three sides: the view life cycle wires the delegates and starts the
 * requested load, the web view's callbacks steer the indicator and the bottom bar, and the scroll
 * callbacks move the top bar. Bars and indicator are moved by changing an offset member, which
 * applyConstraints then turns into a frame, at once or inside an animation. Scroll tracking and
 * snapping share totalChange, the height of the top bar still visible. An address set after
 * viewDidLoad is only stored, not loaded.
 */
#include "info/WebViewController.h"

#include "core/ScreenTopBar.h"
#include "core/TabletShell.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

void registerWebViewNib();

WebViewController::WebViewController(std::string nibName)
    : MenuItemViewController(std::move(nibName))
{
    // The builder must be known before the view is built from it. A repeated call does nothing,
    // because registerWebViewNib looks for the name first.
    registerWebViewNib();
}

std::optional<std::string> WebViewController::addressToLoad(std::string_view requested)
{
    std::string url = foundation::escapeURLString(requested);
    // The test runs on the escaped text, so what is checked is exactly what gets loaded.
    if (!web::WebView::isWebAddress(url))
        return std::nullopt;
    return url;
}

double WebViewController::topBarHeight() const
{
    return topNavView ? topNavView->frame().size.height : 0;
}

void WebViewController::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    if (mOpenedFromiPadMenu) {
        if (menuButton)
            menuButton->setHidden(false);
        // The menu button spans x 0 to 54 in the interface file, so the indicator starts at its
        // right edge. Only the member changes here; the next applyConstraints moves the view.
        activityXConstraint = MenuIndicatorX;
        if (closeButton)
            closeButton->setHidden(true);
    }
    // The bar starts fully visible with the direction set to up, so the first move down counts as
    // a turn and sets the tracking anchors.
    scrollDirection = 0;
    totalChange = topBarHeight();
    if (webViewTitle)
        webViewTitle->setText(mRequestedTitle);
    webView->setDelegate(this);
    webView->scrollView().setDelegate(this);
    // Both delegates are plain pointers to this screen, so they are cleared again when the
    // delegation ends, provided the web view still exists.
    m_webViewDelegation = foundation::ScopedDelegation(webView, [](web::WebView& alive) {
        alive.setDelegate(nullptr);
        alive.scrollView().setDelegate(nullptr);
    });
    webView->scrollView().setContentInset({totalChange, 0, 0, 0});
    updateButtons();
    if (backButton->isEnabled() || forwardButton->isEnabled())
        showBottomBar();
    else
        hideBottomBar();

    if (auto url = addressToLoad(mRequestedUrl)) {
        webView->loadRequest(foundation::URLRequest(*url));
    } else {
        indicator->stopAnimating();
        foundation::logError("WebViewController", "not an http or https address; the page stays empty");
    }
}

void WebViewController::viewDidLayoutSubviews()
{
    MenuItemViewController::viewDidLayoutSubviews();
    // Runs after the base class so that the offsets have the last word on where the bars lie.
    applyConstraints();
}

void WebViewController::applyConstraints()
{
    if (!isViewLoaded())
        return;
    const ui::Size size = view()->bounds().size;
    if (topNavView) {
        ui::Rect frame = topNavView->frame();
        frame.origin.y = ScreenTopBar::Top + topContainterPosConstraint;
        topNavView->setFrame(frame);
    }
    if (bottomBarView) {
        ui::Rect frame = bottomBarView->frame();
        // In a view 568 high with a bar of 44, offset 0 gives y 524, flush with the bottom edge,
        // and offset -44 gives y 568, just below it.
        frame.origin.y = size.height - frame.size.height - bottomContainterPosConstraint;
        bottomBarView->setFrame(frame);
    }
    if (indicator) {
        ui::Rect frame = indicator->frame();
        frame.origin.x = activityXConstraint;
        indicator->setFrame(frame);
    }
}

void WebViewController::setRequestedTitle(std::string title)
{
    mRequestedTitle = std::move(title);
    if (isViewLoaded() && webViewTitle)
        webViewTitle->setText(mRequestedTitle);
}

void WebViewController::updateButtons()
{
    backButton->setEnabled(webView->canGoBack());
    forwardButton->setEnabled(webView->canGoForward());
}

void WebViewController::backClick()
{
    indicator->startAnimating();
    webView->goBack();
    updateButtons();
    if (backButton->isEnabled() || forwardButton->isEnabled())
        showBottomBar();
    else
        hideBottomBar();
}

void WebViewController::forwardClick()
{
    indicator->startAnimating();
    webView->goForward();
    updateButtons();
    if (backButton->isEnabled() || forwardButton->isEnabled())
        showBottomBar();
    else
        hideBottomBar();
}

void WebViewController::closeClick()
{
    // As a home child screen the home removes it (dismissController); modally it leaves itself.
    if (!menuViewController() && presentingViewController())
        dismissViewController(true);
}

void WebViewController::menuButtonPressed()
{
    auto* window = ui::Application::shared().keyWindow();
    if (!window)
        return;
    // The menu belongs to the window's root controller. Under a root that does not implement
    // MenuToggling the press has no effect.
    if (auto* shell = dynamic_cast<MenuToggling*>(window->rootViewController().get()))
        shell->toggleMenu();
}

void WebViewController::showBottomBar()
{
    if (!bottomBarView->isHidden())
        return;
    bottomBarView->setHidden(false);
    bottomContainterPosConstraint = 0;
    ui::Animation::animate(BottomBarDuration, 0, ui::AnimationCurve::EaseIn, [this] { applyConstraints(); });
}

void WebViewController::hideBottomBar()
{
    if (bottomBarView->isHidden())
        return;
    bottomContainterPosConstraint = -bottomBarView->frame().size.height;
    // The bar is marked hidden only after it has slid out, or the slide would not be seen. The
    // completion holds just the bar, weakly, so it does not need this screen to be alive.
    std::weak_ptr<ui::View> bar = bottomBarView;
    ui::Animation::animate(BottomBarDuration, 0, ui::AnimationCurve::EaseOut, [this] { applyConstraints(); },
                           [bar](bool) {
                               if (auto shown = bar.lock())
                                   shown->setHidden(true);
                           });
}

void WebViewController::shouldHideTopView(bool hide)
{
    // While this is set, scrollViewDidScroll leaves totalChange and the bar's offset alone, so
    // scroll reports during the snap cannot undo its target.
    isAnimating = true;
    const double height = topBarHeight();
    totalChange = hide ? 0 : height;
    // For a bar of 44, hiding gives totalChange 0 and offset -44; showing gives 44 and 0. The
    // content inset follows, so the page's top margin matches the visible part of the bar.
    topContainterPosConstraint = totalChange - height;
    std::weak_ptr<web::WebView> page = webView;
    ui::Animation::animate(
        SnapDuration, 0, ui::AnimationCurve::EaseIn,
        [this] {
            webView->scrollView().setContentInset({totalChange, 0, 0, 0});
            applyConstraints();
        },
        [this, page](bool) {
            if (page.lock())
                isAnimating = false;
        });
}

double WebViewController::screenHeight() const
{
    return ui::Screen::main().bounds().size.height;
}

void WebViewController::webViewDidStartLoad(web::WebView&)
{
    indicator->startAnimating();
}

void WebViewController::webViewDidFinishLoad(web::WebView&)
{
    indicator->stopAnimating();
    // Following a link in the page changes the history without passing through backClick or
    // forwardClick, so the buttons are read afresh here.
    updateButtons();
    if (backButton->isEnabled() || forwardButton->isEnabled())
        showBottomBar();
    else
        hideBottomBar();
}

void WebViewController::didFailLoadWithError(web::WebView&, const foundation::Error& error)
{
    // A load cancelled by a newer one: the newer one owns the indicator.
    if (error.code != web::WebViewCancelledErrorCode)
        indicator->stopAnimating();
}

void WebViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    const double y = scrollView.contentOffset().y;
    if (!isAnimating) {
        const double height = topBarHeight();
        const double contentHeight = scrollView.contentSize().height;
        const double frameHeight = scrollView.frame().size.height;
        // Positions beyond either end of the page are left out: springing back from the bottom
        // would otherwise look like scrolling up and bring the bar in.
        if (contentHeight > frameHeight && y > 0 && y < contentHeight - frameHeight) {
            if (y > lastContentOffset) {
                // A turn downwards only records where it happened and how much of the bar was
                // visible; the bar moves from the next report on.
                if (scrollDirection != 1) {
                    delta = y;
                    scrollDirection = 1;
                    totalChanged = totalChange;
                } else {
                    // With 44 visible at a turn at y 100, y 130 leaves 14 and y 150 gives -6,
                    // which becomes 0, fully hidden.
                    totalChange = totalChanged - (y - delta);
                    if (totalChange < 0 || totalChange > height)
                        totalChange = 0;
                }
            } else if (y < lastContentOffset) {
                if (scrollDirection != 0) {
                    // The anchor includes the part already visible, so the bar continues from
                    // there. Hidden at a turn at y 200, it shows 20 at y 180 and, from y 156
                    // upwards, all 44.
                    delta = y + totalChange;
                    scrollDirection = 0;
                } else {
                    const double shown = delta - y;
                    totalChange = shown > 0 && shown <= height ? shown : height;
                }
            }
        }
        // At the top of the page the bar is fully visible, whatever the tracking above produced.
        if (y <= 0)
            totalChange = height;
        const double position = totalChange - height;
        if (position != topContainterPosConstraint) {
            topContainterPosConstraint = position;
            applyConstraints();
        }
    }
    // Recorded during a snap too, so the next report is compared with the latest position and not
    // with one from before the animation.
    lastContentOffset = y;
}

void WebViewController::scrollViewDidEndDragging(ui::ScrollView&, bool)
{
    // A half-visible bar is shown: of 44 points, 21 visible snaps to hidden and 22 to shown.
    // Remaining momentum is not considered.
    shouldHideTopView(totalChange < topBarHeight() * 0.5);
}
