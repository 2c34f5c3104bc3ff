/*
 * Shows one product's picture and description in a panel that fades in and out. loadFromNib builds
 * the panel and wakes it, then updateWithDictionary starts the picture and the page loading. The
 * two can finish in either order, so both delegate callbacks lead to layoutContent, with
 * m_pageLoaded holding the picture back until the page's height can be measured. Closing works
 * once per panel.
 */
#include "shopping/iPadDutyFreeProductView.h"

#include "core/EmbeddedHTMLNavigation.h"
#include "core/PopOverBackground.h"
#include "core/StringAdditions.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/MarkupEscape.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "shopping/DutyFreeRequest.h"

#include <algorithm>

namespace {

// A missing value and one that is not a string both give empty text, so callers test for emptiness
// alone.
std::string textOf(const foundation::Value& value)
{
    const auto* text = value.string();
    return text ? *text : std::string();
}

} // namespace

// The builder sets the outlets, so awakeFromNib has to come after loading. The result is null if
// the first object is not this panel.
std::shared_ptr<iPadDutyFreeProductView> iPadDutyFreeProductView::loadFromNib(ui::Responder* owner)
{
    registeriPadDutyFreeProductViewNib();
    auto view = std::dynamic_pointer_cast<iPadDutyFreeProductView>(ui::Nib::loadFirst(NibName, owner));
    if (view)
        view->awakeFromNib();
    return view;
}

iPadDutyFreeProductView::iPadDutyFreeProductView(ui::Rect frame)
    : ui::View(frame)
{
}

void iPadDutyFreeProductView::awakeFromNib()
{
    if (descriptionWebView) {
        descriptionWebView->setBackgroundColor(ui::Color::clearColor());
        descriptionWebView->setOpaque(false);
        mWebViewDelegation = foundation::ScopedDelegation(descriptionWebView, this, &web::WebView::setDelegate);
    }
    if (detailImageView)
        mImageDelegation = foundation::ScopedDelegation(detailImageView, this, &ImageViewWithUrlImage::setDelegate);
    if (titleLabel)
        titleLabel->setFont(ui::Font::fontWithName("Ardane-Bold", 20));
    // The panel must be transparent before the animation starts, or there would be nothing to fade
    // in.
    setAlpha(0);
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseIn, [this] { setAlpha(1); });
    if (popOverbackground)
        PopOverBackground::addWhitePopOverBackground(*popOverbackground);
}

std::string iPadDutyFreeProductView::pictureURL(const foundation::Value& product)
{
    // "img" is a full address when a record has one; catalogue records carry only "images".
    const std::string img = textOf(product["img"]);
    // A non-empty "img" settles the result: if it is not a web address the answer is empty, and
    // "images" is not tried.
    if (!img.empty())
        return web::WebView::isWebAddress(img) ? img : std::string();
    const std::string path = textOf(product.valueForKeyPath("images.xlarge"));
    return path.empty() ? std::string() : DutyFreeRequest::pictureURL(path);
}

std::string iPadDutyFreeProductView::descriptionHTML(const foundation::Value& product)
{
    // The name is the record's plain text; the description is markup, made harmless by the view.
    return "<body style='background-color:white;font:black;font-family:arial;font-weight:bold;'>"
        + foundation::escapeMarkup(textOf(product["name"])) + "<br><br>"
        + textOf(objectForKeyLocalized(product, "description"));
}

void iPadDutyFreeProductView::updateWithDictionary(const foundation::Dictionary& product)
{
    const foundation::Value record(product);
    if (titleLabel)
        titleLabel->setText(foundation::localizedString("dutyfree.product.details.heading"));
    if (detailImageView)
        detailImageView->setUrlOfImage(pictureURL(record));
    // Until webViewDidFinishLoad sets this again, an arriving picture does not trigger a layout
    // around a page still being loaded.
    m_pageLoaded = false;
    if (descriptionWebView)
        descriptionWebView->loadHTMLString(descriptionHTML(record), {});
}

bool iPadDutyFreeProductView::shouldStartLoadWithRequest(web::WebView&, const foundation::URLRequest& request,
                                                         web::NavigationType navigationType)
{
    return EmbeddedHTMLNavigation::shouldStartLoad(request, navigationType);
}

void iPadDutyFreeProductView::webViewDidFinishLoad(web::WebView&)
{
    m_pageLoaded = true;
    layoutContent();
}

void iPadDutyFreeProductView::imageWasLoaded(ImageViewWithUrlImage&)
{
    // A picture that comes first needs no layout here, because the end of the page load places
    // both.
    if (m_pageLoaded)
        layoutContent();
}

void iPadDutyFreeProductView::layoutContent()
{
    if (!detailScroll || !detailImageView || !descriptionWebView)
        return;
    // Without a picture the size stays zero, and the page moves up to one gap below the picture's
    // top.
    ui::Size size;
    if (const auto& image = detailImageView->image())
        size = image->size();
    if (size.height > MaximumPictureHeight) {
        // The width is scaled before the height is overwritten, as it needs the old height. A
        // picture of 600 by 520 becomes 300 by 260.
        size.width = size.width * MaximumPictureHeight / size.height;
        size.height = MaximumPictureHeight;
    }
    const double width = detailScroll->frame().width();
    const double top = detailImageView->frame().y();
    detailImageView->setFrame({(width - size.width) / 2, top, size.width, size.height});
    const ui::Rect page = descriptionWebView->frame();
    // The page is first set to a height of 1, so that a taller frame from an earlier layout cannot
    // enter the measurement below.
    descriptionWebView->setFrame({page.x(), top + size.height + Gap, page.width(), 1});
    descriptionWebView->setFrame(
        {page.x(), top + size.height + Gap, page.width(), descriptionWebView->sizeThatFits({0, 0}).height});
    // With the picture at the top and 260 high, a page of 400 starts at 270 and ends at 670, which
    // gives a content height of 680.
    detailScroll->setContentSize({width, descriptionWebView->frame().maxY() + Gap});
}

void iPadDutyFreeProductView::closeClicked()
{
    if (m_closed)
        return;
    m_closed = true;
    // The completion holds a shared reference, so the panel lives until it has left its superview.
    // A second click during the fade is stopped by m_closed.
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseOut, [this] { setAlpha(0); },
                           [self = sharedView()](bool) {
                               if (self)
                                   self->removeFromSuperview();
                           });
}
