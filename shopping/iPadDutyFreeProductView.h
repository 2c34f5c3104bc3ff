#pragma once
// The tablet's product panel, laid over the duty-free browser from a cell's info button: the
// product's picture (at most 260 pt high) and its name and description in the safe web view, in a
// white framed box; it fades in when loaded and fades out before it leaves its superview.
// Main thread only; made from the interface file "iPadDutyFreeProductView" (loadFromNib) and owned
// by the view it lies on.

#include "core/ImageViewWithUrlImage.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

#include <memory>
#include <string>

class iPadDutyFreeProductView : public ui::View, public web::WebViewDelegate, public ImageViewWithUrlImageDelegate {
public:
    static constexpr const char* NibName = "iPadDutyFreeProductView";
    static constexpr double FadeDuration = 0.2;
    static constexpr double MaximumPictureHeight = 260;
    static constexpr double Gap = 10;

    // The first object of the interface file, awoken (it starts fading in).
    static std::shared_ptr<iPadDutyFreeProductView> loadFromNib(ui::Responder* owner = nullptr);

    explicit iPadDutyFreeProductView(ui::Rect frame = {});

    // After the interface file: clear web view, title font, white frame, then the fade in.
    void awakeFromNib();
    // Title, picture and the name and description page of `product`.
    void updateWithDictionary(const foundation::Dictionary& product);
    // Once: fades out, then leaves the superview.
    void closeClicked();

    // The picture's address: a web address under "img", else the detail picture of "images".
    static std::string pictureURL(const foundation::Value& product);
    // The page shown: the escaped name and the description (English first in English).
    static std::string descriptionHTML(const foundation::Value& product);

    bool shouldStartLoadWithRequest(web::WebView& webView, const foundation::URLRequest& request,
                                    web::NavigationType navigationType) override;
    void webViewDidFinishLoad(web::WebView& webView) override;
    // A picture that comes after the page takes its place too.
    void imageWasLoaded(ImageViewWithUrlImage& view) override;

    // Outlets, set by the interface file.
    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::ScrollView> detailScroll;
    std::shared_ptr<ImageViewWithUrlImage> detailImageView;
    std::shared_ptr<web::WebView> descriptionWebView;
    std::shared_ptr<ui::View> popOverbackground;

private:
    // Picture capped and centred at the scroll view's top, the page below it, the content height.
    void layoutContent();

    bool m_pageLoaded = false;
    bool m_closed = false;
    foundation::ScopedDelegation mWebViewDelegation;
    foundation::ScopedDelegation mImageDelegation;
};

// The builder of the interface file "iPadDutyFreeProductView".
void registeriPadDutyFreeProductViewNib();
