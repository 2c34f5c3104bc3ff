/*
 * Fills a message page from the string tables and decides where its links lead. The message type
 * selects the texts when the view loads, and the web view then reports back through the delegate
 * methods, which filter link taps and fit the body to its content. The separate link button goes
 * another way, opening its page inside the app.
 */
#include "info/iPadMessageViewController.h"

#include "info/MessageViewController.h"
#include "info/iPadWebViewController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"

iPadMessageViewController::iPadMessageViewController(std::string nibName, std::string type, ui::Rect button)
    : iPadBaseViewController(std::move(nibName))
    , m_type(std::move(type))
    , m_rect(button)
{
    registeriPadMessageViewNib();
}

std::string iPadMessageViewController::text(const char* suffix) const
{
    // For type "train" and suffix ".title" this asks for "message.train" with ".title".
    return MessageViewController::messageText("message." + m_type, suffix);
}

void iPadMessageViewController::viewDidLoad()
{
    iPadBaseViewController::viewDidLoad();
    if (labelTitle)
        labelTitle->setText(text(".title"));
    if (mClickButton)
        mClickButton->setFrame(m_rect);
    if (webView) {
        // Set before the body is loaded, so that the load's own callbacks already arrive here.
        m_webViewDelegation = foundation::ScopedDelegation(webView, this, &web::WebView::setDelegate);
        MessageViewController::showBody(*webView, text(".content"));
    }
}

bool iPadMessageViewController::shouldStartLoadWithRequest(web::WebView&, const foundation::URLRequest& request,
                                                           web::NavigationType navigationType)
{
    // Loads that no tap caused must pass, or the body could not fill itself.
    if (navigationType != web::NavigationType::LinkClicked)
        return true;
    // Only web addresses leave the app; a body link of any other scheme opens nothing.
    if (web::WebView::isWebAddress(request.url()))
        ui::Application::shared().openURL(request.url());
    else
        foundation::logError("iPadMessageViewController", "a link that is no http or https address was not opened");
    return false;
}

void iPadMessageViewController::webViewDidFinishLoad(web::WebView& body)
{
    // Layout is brought up to date first, because the content height is read from it.
    body.setNeedsLayout();
    body.layoutIfNeeded();
    ui::Rect frame = body.frame();
    frame.size.height = body.scrollView().contentSize().height;
    body.setFrame(frame);
}

void iPadMessageViewController::linkClick()
{
    auto page = std::make_shared<iPadWebViewController>("iPadWebView");
    // Address and title are set before presenting, since the browser reads them once in
    // viewDidLoad.
    page->setRequestedUrl(text(".webview.url"));
    page->setRequestedTitle(text(".webview.title"));
    presentViewController(page, true);
}
