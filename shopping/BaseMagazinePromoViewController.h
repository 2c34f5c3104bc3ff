#pragma once
// The magazine page: the stored magazine record's cover, edition line, HTML description (drawn by
// the safe web view, no script, frame or remote load, its links opening in the browser) and a
// button to the magazine's application page; it waits for the record while the app fetches one
// and says so when none came. The phone and tablet pages differ in two spacings.
// Main thread only, but for the cover's decoding on the high-priority global queue; a cover that
// arrives for a record replaced meanwhile, or after the page went away, is dropped.

#include "core/BaseHTTPOperation.h"
#include "core/HTTPOperationDelegate.h"
#include "core/MenuItemViewController.h"
#include "core/ScreenTopBar.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/WebView.h"
#include "shopping/PromoObject.h"

#include <memory>
#include <string>

class BaseMagazinePromoViewController : public MenuItemViewController,
                                        public HTTPOperationDelegate,
                                        public web::WebViewDelegate {
public:
    // Posted by the app (object nil, main thread) when a magazine-record fetch has ended.
    static constexpr const char* MagazinePromoLoadedNotification = "kMagazinePromoLoaded";

    ~BaseMagazinePromoViewController() override;

    void viewDidLoad() override;
    // Back to the home screen, or out of a modal presentation.
    void dismissController() override;

    // Action of the download button: opens downloadAppURL in the browser when it is an http or
    // https address, logging "KVADRA_DOWNLOAD"; anything else does nothing.
    void downloadApp();

    // Shows the record: edition line and description in the current language, the button when it
    // has a link, and the cover from the picture cache or a download.
    void configureViewsWithInfo(std::shared_ptr<PromoObject> info);
    void showNoData();
    void hideNoData();
    // The app's fetch ended: the stored record is shown, or the no-data state when none reads.
    void magazinePromoLoaded();
    // The description fragment inside the page's fixed head and tail.
    std::string getBodyHTMLWithString(const std::string& text) const;
    // The scroll view's content height: the button's top when it is hidden, else its bottom plus
    // buttonBottomDistance.
    double scrollContentHeight() const;

    // HTTPOperationDelegate: the cover download's outcome.
    void operation(BaseHTTPOperation* operation, const std::string& didFailWithError) override;
    void operation(BaseHTTPOperation* operation, const foundation::Bytes& successfullyFinishedWithResult) override;
    // web::WebViewDelegate: only the page's own HTML loads here; a tapped http(s) link opens in the
    // browser.
    bool shouldStartLoadWithRequest(web::WebView& webView, const foundation::URLRequest& request,
                                    web::NavigationType navigationType) override;
    void webViewDidFinishLoad(web::WebView& webView) override;

    const std::shared_ptr<PromoObject>& screenInfo() const { return m_screenInfo; }
    const std::shared_ptr<BaseHTTPOperation>& imageOperation() const { return m_imageOperation; }
    const std::string& downloadAppURL() const { return m_downloadAppURL; }
    double webViewButtonDistance() const { return m_webViewButtonDistance; }
    double buttonBottomDistance() const { return m_buttonBottomDistance; }

    // Outlets, connected by the interface file.
    std::shared_ptr<ScreenTopBar> topBar;
    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<ui::ImageView> coverImageView;
    std::shared_ptr<ui::Label> editionLabel;
    std::shared_ptr<web::WebView> descriptionWebView;
    std::shared_ptr<ui::Button> downloadAppButton;
    std::shared_ptr<ui::Label> failedToLoadLabel;
    std::shared_ptr<ui::ActivityIndicatorView> loadingIndicator;
    std::shared_ptr<ui::ActivityIndicatorView> dataLoadingIndicator;

protected:
    BaseMagazinePromoViewController(std::string nibName, double webViewButtonDistance, double buttonBottomDistance);

    void updateScrollContentSize();

private:
    void showCover(const std::string& address);
    void detachImageOperation();
    void coverArrived(BaseHTTPOperation* operation, std::shared_ptr<ui::Image> picture);

    std::shared_ptr<PromoObject> m_screenInfo;
    std::shared_ptr<BaseHTTPOperation> m_imageOperation;
    std::string m_downloadAppURL;
    double m_webViewButtonDistance;
    double m_buttonBottomDistance;
    foundation::ObserverTokenRef m_loadedObserver;
    foundation::ScopedDelegation m_descriptionDelegation;
};
