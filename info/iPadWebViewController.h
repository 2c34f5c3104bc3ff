#pragma once
// The tablet's plain in-app browser, shown modally over the tablet screens: loads the http or
// https address it is given (escaped once, as the phone page does), with back, forward, a loading
// indicator and a close button. Main thread only; make it with std::make_shared, set the address
// and title before the view loads; it is freed when dismissed.

#include "core/TitleLabel.h"
#include "core/iPadBaseViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/web/WebView.h"

#include <memory>
#include <string>

class iPadWebViewController : public iPadBaseViewController, public web::WebViewDelegate {
public:
    explicit iPadWebViewController(std::string nibName = "iPadWebView");

    // Loads the address once and tells the launch handler that a page other than the
    // container's content is shown.
    void viewDidLoad() override;
    void viewDidUnload() override;

    const std::string& requestedUrl() const { return mRequestedUrl; }
    void setRequestedUrl(std::string url) { mRequestedUrl = std::move(url); }
    const std::string& requestedTitle() const { return mRequestedTitle; }
    void setRequestedTitle(std::string title) { mRequestedTitle = std::move(title); }

    // Actions.
    void backClick();
    void forwardClick();
    void closeClick();

    // web::WebViewDelegate
    void webViewDidStartLoad(web::WebView& webView) override;
    void webViewDidFinishLoad(web::WebView& webView) override;
    void didFailLoadWithError(web::WebView& webView, const foundation::Error& error) override;

    // Outlets, connected by the interface file "iPadWebView".
    std::shared_ptr<web::WebView> webView;
    std::shared_ptr<TitleLabel> webViewTitle;
    std::shared_ptr<ui::Button> backButton;
    std::shared_ptr<ui::Button> forwardButton;
    std::shared_ptr<ui::ActivityIndicatorView> indicator;
    std::shared_ptr<ui::Button> closeButton;

private:
    void updateButtons();

    std::string mRequestedUrl;
    std::string mRequestedTitle;
    foundation::ScopedDelegation m_webViewDelegation;
};

// The builder of the interface file "iPadWebView" (see iPadWebViewNib.cpp).
void registeriPadWebViewNib();
