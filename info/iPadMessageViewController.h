#pragma once
// The tablet's fixed information page of one message type ("parking", "train"), shown in a
// popover: title and HTML body from the string tables under "message.<type>..." keys, and a link
// button, placed where the caller says, that opens the linked page in the tablet browser; a link
// tapped inside the body opens in the system's browser instead. Main thread only; made with
// std::make_shared for one showing and freed with its popover.

#include "core/iPadBaseViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/web/WebView.h"

#include <memory>
#include <string>

class iPadMessageViewController : public iPadBaseViewController, public web::WebViewDelegate {
public:
    static constexpr double Width = 300;
    static constexpr double Height = 460;

    iPadMessageViewController(std::string nibName, std::string type, ui::Rect button);

    // Fills title and body once and puts the link button at the caller's frame.
    void viewDidLoad() override;

    // Action: opens the type's linked page modally in an iPadWebViewController.
    void linkClick();

    // web::WebViewDelegate: a tapped link goes to the system's browser (http and https only) and
    // not into the body; every other load proceeds.
    bool shouldStartLoadWithRequest(web::WebView& webView, const foundation::URLRequest& request,
                                    web::NavigationType navigationType) override;
    // The body keeps its origin and width and takes the height of its content.
    void webViewDidFinishLoad(web::WebView& webView) override;

    const std::string& mType() const { return m_type; }
    ui::Rect mRect() const { return m_rect; }

    // Outlets, connected by the interface file "iPadMessageView".
    std::shared_ptr<ui::Label> labelTitle;
    std::shared_ptr<web::WebView> webView;
    std::shared_ptr<ui::Button> mClickButton;

private:
    // The text of "message.<type><suffix>".
    std::string text(const char* suffix) const;

    std::string m_type;
    ui::Rect m_rect;
    foundation::ScopedDelegation m_webViewDelegation;
};

// The builder of the interface file "iPadMessageView" (see iPadMessageViewNib.cpp).
void registeriPadMessageViewNib();
