/*
 * Fills the page from the stored magazine record, at once when there is one, otherwise when the
 * fetch-ended notification arrives. Each record shown replaces the texts, the link and the cover;
 * the cover comes from the cache, or is downloaded, decoded on a global queue and handed back on
 * the main one. m_imageOperation marks the current cover download, and the results are compared
 * with it, so a late one is dropped. The description's height is known only after the web view has
 * loaded, and the button and the scroll height are then placed again from it.
 */
#include "shopping/BaseMagazinePromoViewController.h"

#include "core/EmbeddedHTMLNavigation.h"
#include "core/StorageManager.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "shopping/MagazinePromoLoading.h"

#include <cstdio>

namespace {

// An application delegate that does not implement MagazinePromoLoading counts as not loading, so
// the page then says at once that there is no record.
bool isLoadingMagazinePromo()
{
    auto* loading = dynamic_cast<MagazinePromoLoading*>(ui::Application::shared().delegate());
    return loading && loading->loadingMagazinePromo();
}

// The text under the current language, or empty.
std::string textInLanguage(const foundation::Value& texts)
{
    return texts[foundation::localizedString("language")].stringValue();
}

} // namespace

BaseMagazinePromoViewController::BaseMagazinePromoViewController(std::string nibName, double webViewButtonDistance,
                                                                 double buttonBottomDistance)
    : MenuItemViewController(std::move(nibName))
    , m_webViewButtonDistance(webViewButtonDistance)
    , m_buttonBottomDistance(buttonBottomDistance)
{
}

// The observer's handler captures a bare this and the download holds this as its delegate, so both
// are cut before the members go.
BaseMagazinePromoViewController::~BaseMagazinePromoViewController()
{
    m_loadedObserver.reset();
    detachImageOperation();
}

void BaseMagazinePromoViewController::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    descriptionWebView->setBackgroundColor(ui::Color::clearColor());
    m_descriptionDelegation = foundation::ScopedDelegation(descriptionWebView, this, &web::WebView::setDelegate);
    if (titleLabel())
        titleLabel()->setText("Kvadra " + foundation::localizedString("home.magazine"));
    loadingIndicator->startAnimating();
    downloadAppButton->setTitle(foundation::localizedString("magazinepromo.buttontitle"), ui::ControlStateNormal);

    m_loadedObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        MagazinePromoLoadedNotification, nullptr, [this](const foundation::Notification&) { magazinePromoLoaded(); });

    // A stored record is shown even while a fetch is running; the notification brings the newer
    // one later through magazinePromoLoaded.
    if (auto stored = PromoObject::storedPromo()) {
        hideNoData();
        configureViewsWithInfo(std::move(stored));
        dataLoadingIndicator->stopAnimating();
        return;
    }
    // The record spinner runs from the start; it keeps running while a fetch may still bring one.
    if (isLoadingMagazinePromo())
        hideNoData();
    else
        showNoData();
}

// Under the menu the base class leads back; without a menu only a modal presentation can be
// closed. With neither, nothing happens.
void BaseMagazinePromoViewController::dismissController()
{
    if (menuViewController())
        MenuItemViewController::dismissController();
    else if (presentingViewController())
        dismissViewController(true);
}

// Looks in the store and not at the fetch's outcome, so a fetch that brought nothing still leaves
// an older stored record on the page.
void BaseMagazinePromoViewController::magazinePromoLoaded()
{
    if (auto stored = PromoObject::storedPromo()) {
        hideNoData();
        configureViewsWithInfo(std::move(stored));
    } else {
        showNoData();
    }
    dataLoadingIndicator->stopAnimating();
}

void BaseMagazinePromoViewController::showNoData()
{
    scrollView->setHidden(true);
    failedToLoadLabel->setText(foundation::localizedString("magazinepromo.failedtoloadlabel"));
    failedToLoadLabel->setHidden(false);
    loadingIndicator->stopAnimating();
    dataLoadingIndicator->stopAnimating();
}

void BaseMagazinePromoViewController::hideNoData()
{
    scrollView->setHidden(false);
    failedToLoadLabel->setHidden(true);
}

void BaseMagazinePromoViewController::configureViewsWithInfo(std::shared_ptr<PromoObject> info)
{
    // A null record leaves the page as it was.
    if (!info)
        return;
    m_screenInfo = std::move(info);
    scrollView->setHidden(false);
    editionLabel->setText(textInLanguage(m_screenInfo->editionTexts()));

    const foundation::Value& link = m_screenInfo->staticLinkURLString();
    // The link is a raw value and may be something other than a text; the button is then hidden,
    // which also shortens the scroll content.
    downloadAppButton->setHidden(!link.isString());
    m_downloadAppURL = link.stringValue();

    descriptionWebView->loadHTMLString(getBodyHTMLWithString(textInLanguage(m_screenInfo->editionStaticTexts())), "");
    showCover(m_screenInfo->editionCoverURLString().stringValue());
    // A first height from the web view's present frame; webViewDidFinishLoad corrects it. It must
    // follow the button's hiding above, since scrollContentHeight depends on that.
    updateScrollContentSize();
}

void BaseMagazinePromoViewController::showCover(const std::string& address)
{
    // Whatever the old record's download brings no longer belongs on the page.
    detachImageOperation();
    // Cleared first, so the old cover does not stand beside the new texts while the new one loads.
    coverImageView->setImage(nullptr);
    if (address.empty()) {
        loadingIndicator->stopAnimating();
        return;
    }
    if (auto cached = StorageManager::sharedStorageManager().getCachedImageWithURLString(address)) {
        coverImageView->setImage(std::move(cached));
        loadingIndicator->stopAnimating();
        return;
    }
    loadingIndicator->startAnimating();
    m_imageOperation = std::make_shared<BaseHTTPOperation>(BaseHTTPOperation::Get, address);
    // The delegate is set before the start, so no outcome can come before there is someone to
    // receive it.
    m_imageOperation->setDelegate(this);
    m_imageOperation->start();
}

void BaseMagazinePromoViewController::detachImageOperation()
{
    if (!m_imageOperation)
        return;
    // The delegate goes before the cancel, so nothing the cancelling reports can come back to this
    // page. Without a running download the method does nothing.
    m_imageOperation->setDelegate(nullptr);
    m_imageOperation->cancel();
    m_imageOperation.reset();
}

void BaseMagazinePromoViewController::operation(BaseHTTPOperation* operation, const std::string& didFailWithError)
{
    foundation::logLine("loading error = " + didFailWithError);
    // The failure of a replaced download is logged but must not stop the spinner of the current
    // one.
    if (operation != m_imageOperation.get())
        return;
    m_imageOperation.reset();
    coverImageView->setImage(nullptr);
    loadingIndicator->stopAnimating();
}

void BaseMagazinePromoViewController::operation(BaseHTTPOperation* operation,
                                                const foundation::Bytes& successfullyFinishedWithResult)
{
    if (operation != m_imageOperation.get())
        return;
    // The decoding may outlast the page, so the job holds the page weakly. It holds the operation
    // strongly: while that lives, no new operation can get its address, and the pointer comparison
    // in coverArrived stays reliable. m_imageOperation stays set during the decoding for the same
    // comparison.
    std::weak_ptr<ViewController> page = weak_from_this();
    auto kept = m_imageOperation;
    foundation::dispatchGlobal([page, kept, data = successfullyFinishedWithResult] {
        // A picture refused by the decoder (not one, or too large) is cached as nothing.
        auto picture = ui::Image::imageWithData(data);
        // Cached before the page is looked up, so the picture is kept for later even when the page
        // has gone or shows another record.
        StorageManager::sharedStorageManager().cacheImage(picture, kept->urlString());
        foundation::dispatchMain([page, kept, picture] {
            if (auto alive = std::static_pointer_cast<BaseMagazinePromoViewController>(page.lock()))
                alive->coverArrived(kept.get(), picture);
        });
    });
}

// Runs on the main thread after the decoding. A null picture leaves the cover empty but still ends
// the download and stops the spinner.
void BaseMagazinePromoViewController::coverArrived(BaseHTTPOperation* operation, std::shared_ptr<ui::Image> picture)
{
    if (operation != m_imageOperation.get())
        return; // the record was replaced while the picture was decoded
    m_imageOperation.reset();
    coverImageView->setImage(std::move(picture));
    loadingIndicator->stopAnimating();
}

// The text goes in as markup. The paragraph gets the web view's current width, printed with six
// decimals: 320 becomes "320.000000px". Without a web view the width is 0.
std::string BaseMagazinePromoViewController::getBodyHTMLWithString(const std::string& text) const
{
    char width[64];
    std::snprintf(width, sizeof width, "%f", descriptionWebView ? descriptionWebView->frame().size.width : 0.0);
    const std::string head =
        "<!DOCTYPE html><html><head>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-16\">"
        "<style type=\"text/css\">"
        "p { font-family: \"Arial\"; font-size: 13.0px; color: #636363; margin: 0; width: "
        + std::string(width)
        + "px; }"
          " a { word-break: break-all; -webkit-hyphens: auto; hyphens: auto; }"
          " body { background-color: transparent; margin-top: 0; margin-left: 0; }"
          "</style></head><body><p id=\"descriptionText\" class=\"plainText\">";
    const std::string tail = "</p></body></html>";
    return head + text + tail;
}

bool BaseMagazinePromoViewController::shouldStartLoadWithRequest(web::WebView&, const foundation::URLRequest& request,
                                                                 web::NavigationType navigationType)
{
    return EmbeddedHTMLNavigation::shouldStartLoad(request, navigationType);
}

void BaseMagazinePromoViewController::webViewDidFinishLoad(web::WebView& webView)
{
    // The web view grows to its whole content so that only the outer scroll view scrolls, and the
    // button moves below it. With the web view at y 200, a content height of 150 and a distance of
    // 20, the button lands at 370.
    ui::Rect frame = webView.frame();
    frame.size.height = webView.contentHeight();
    webView.setFrame(frame);
    ui::Rect button = downloadAppButton->frame();
    button.origin.y = frame.origin.y + frame.size.height + m_webViewButtonDistance;
    downloadAppButton->setFrame(button);
    updateScrollContentSize();
}

// A button at 370 that is 44 high, with a bottom distance of 20, gives 434; hidden, it gives 370,
// so no empty space is kept for it.
double BaseMagazinePromoViewController::scrollContentHeight() const
{
    ui::Rect button = downloadAppButton->frame();
    if (downloadAppButton->isHidden())
        return button.origin.y;
    return button.origin.y + button.size.height + m_buttonBottomDistance;
}

void BaseMagazinePromoViewController::updateScrollContentSize()
{
    scrollView->setContentSize({scrollView->frame().size.width, scrollContentHeight()});
}

void BaseMagazinePromoViewController::downloadApp()
{
    if (m_downloadAppURL.empty() || !web::WebView::isWebAddress(m_downloadAppURL)
        || !ui::Application::shared().canOpenURL(m_downloadAppURL))
        return;
    // Logged only after all the checks, so the event counts addresses really handed to the system.
    services::Analytics::logEvent("KVADRA_DOWNLOAD");
    ui::Application::shared().openURL(m_downloadAppURL);
}
