/*
 * Runs a small browser around one web view. The requested address and title must be set before the
 * view loads, because viewDidLoad reads them once and starts the page. From then on the web view's
 * delegate calls drive the loading indicator, and the arrow buttons are refreshed from the web
 * view's history after each arrow tap and each finished load.
 */
#include "info/iPadWebViewController.h"

#include "core/TabletShell.h"
#include "info/WebViewController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"

iPadWebViewController::iPadWebViewController(std::string nibName)
    : iPadBaseViewController(std::move(nibName))
{
    registeriPadWebViewNib();
}

void iPadWebViewController::viewDidLoad()
{
    iPadBaseViewController::viewDidLoad();
    if (webViewTitle)
        webViewTitle->setText(mRequestedTitle);
    // Nothing has been loaded yet, so both arrows start out disabled.
    updateButtons();
    if (webView) {
        // The delegate is in place before loadRequest, so the start of the first load already
        // turns the indicator on.
        m_webViewDelegation = foundation::ScopedDelegation(webView, this, &web::WebView::setDelegate);
        if (auto url = WebViewController::addressToLoad(mRequestedUrl)) {
            webView->loadRequest(foundation::URLRequest(*url));
        } else {
            if (indicator)
                indicator->stopAnimating();
            foundation::logError("iPadWebViewController", "not an http or https address; the page stays empty");
        }
    }
    // The tablet screen shown again after this page closes sets it back.
    if (auto* state = dynamic_cast<TabletModalState*>(ui::Application::shared().delegate()))
        state->setIsOtherModalShown(true);
}

void iPadWebViewController::viewDidUnload()
{
    iPadBaseViewController::viewDidUnload();
    // The delegation ends while this controller still holds the web view; after that updateButtons
    // finds no web view and disables both arrows.
    m_webViewDelegation.reset();
    webView.reset();
}

void iPadWebViewController::updateButtons()
{
    if (backButton)
        backButton->setEnabled(webView && webView->canGoBack());
    if (forwardButton)
        forwardButton->setEnabled(webView && webView->canGoForward());
}

void iPadWebViewController::backClick()
{
    if (indicator)
        indicator->startAnimating();
    if (webView)
        webView->goBack();
    // Shows the state right after the step; webViewDidFinishLoad refreshes it again once the page
    // is there.
    updateButtons();
}

void iPadWebViewController::forwardClick()
{
    if (indicator)
        indicator->startAnimating();
    if (webView)
        webView->goForward();
    updateButtons();
}

void iPadWebViewController::closeClick()
{
    dismissViewController(true);
}

void iPadWebViewController::webViewDidStartLoad(web::WebView&)
{
    if (indicator)
        indicator->startAnimating();
}

void iPadWebViewController::webViewDidFinishLoad(web::WebView&)
{
    if (indicator)
        indicator->stopAnimating();
    updateButtons();
}

void iPadWebViewController::didFailLoadWithError(web::WebView&, const foundation::Error& error)
{
    // A load cancelled by a newer one: the newer one owns the indicator.
    if (error.code != web::WebViewCancelledErrorCode && indicator)
        indicator->stopAnimating();
}
