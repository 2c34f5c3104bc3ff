#pragma once
// The phone's in-app browser: loads the http or https address it is given in a web view under a
// top bar (title, close or menu button, loading indicator) that slides away point for point as
// the reader scrolls down and back as they scroll up, with a back/forward bar shown only while
// the page has a history to move in. Main thread only; make it with std::make_shared, set the
// address and title before the view loads.

#include "core/MenuItemViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/web/WebView.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class WebViewController : public MenuItemViewController, public web::WebViewDelegate, public ui::ScrollViewDelegate {
public:
    static constexpr double SnapDuration = 0.2;
    static constexpr double BottomBarDuration = 0.3;
    static constexpr double MenuIndicatorX = 54;

    explicit WebViewController(std::string nibName);

    // The requested text percent-escaped once (an existing "%20" stays), when it is an http or
    // https address; nullopt otherwise, and the page stays empty. Shared by the tablet page.
    static std::optional<std::string> addressToLoad(std::string_view requested);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    const std::string& requestedUrl() const { return mRequestedUrl; }
    void setRequestedUrl(std::string url) { mRequestedUrl = std::move(url); }
    const std::string& requestedTitle() const { return mRequestedTitle; }
    // Shown as the screen's title, also once the screen is loaded.
    void setRequestedTitle(std::string title);
    bool openedFromiPadMenu() const { return mOpenedFromiPadMenu; }
    void setOpenedFromiPadMenu(bool opened) { mOpenedFromiPadMenu = opened; }

    // Actions.
    void backClick();
    void forwardClick();
    void closeClick();
    void menuButtonPressed();

    void showBottomBar();
    void hideBottomBar();
    void shouldHideTopView(bool hide);
    void showTopView() { shouldHideTopView(false); }
    void hideTopView() { shouldHideTopView(true); }
    double screenHeight() const;

    // web::WebViewDelegate
    void webViewDidStartLoad(web::WebView& webView) override;
    void webViewDidFinishLoad(web::WebView& webView) override;
    void didFailLoadWithError(web::WebView& webView, const foundation::Error& error) override;
    // ui::ScrollViewDelegate
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

    // Outlets, connected by the interface file "WebView".
    std::shared_ptr<web::WebView> webView;
    std::shared_ptr<TitleLabel> webViewTitle;
    std::shared_ptr<ui::Button> backButton;
    std::shared_ptr<ui::Button> forwardButton;
    std::shared_ptr<ui::ActivityIndicatorView> indicator;
    std::shared_ptr<ui::Button> closeButton;
    std::shared_ptr<ui::Button> menuButton;
    std::shared_ptr<ui::View> topNavView;
    std::shared_ptr<ui::View> bottomBarView;

    // The layout's movable constants: the top bar's offset (0 shown, -H hidden), the bottom bar's
    // (0 shown, minus its height hidden) and the indicator's x.
    double topContainterPosConstraint = 0;
    double bottomContainterPosConstraint = 0;
    double activityXConstraint = 0;

    // Scroll tracking of the top bar.
    double lastContentOffset = 0;
    double totalChange = 0;
    double totalChanged = 0;
    double delta = 0;
    int scrollDirection = 0;
    bool isAnimating = false;

private:
    double topBarHeight() const;
    void updateButtons();
    void applyConstraints();

    std::string mRequestedUrl;
    std::string mRequestedTitle;
    bool mOpenedFromiPadMenu = false;
    foundation::ScopedDelegation m_webViewDelegation;
};
