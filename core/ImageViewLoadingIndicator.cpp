/*
 * Covers an image view with a spinner while the service fetches its picture. The longer
 * setIndicatorImageWithURL() builds the spinner, tags it and hands the service a completion that
 * takes it down before passing the result on; the shorter one just picks the style.
 */
#include "core/ImageViewLoadingIndicator.h"

#include "platform/ui/ImageViewDownload.h"

std::shared_ptr<ui::ActivityIndicatorView> addCentredIndicator(ui::ImageView& view, ui::ActivityIndicatorViewStyle style)
{
    auto indicator = std::make_shared<ui::ActivityIndicatorView>(style);
    indicator->setFrame({0, 0, 37, 37});
    // The centre is in the view's own coordinates, so the frame's origin plays no part: a 100 × 60
    // view gives (50, 30). It is worked out once, from the size the view has now.
    indicator->setCenter({view.frame().size.width / 2, view.frame().size.height / 2});
    indicator->startAnimating();
    return view.addSubview(indicator);
}

void setIndicatorImageWithURL(ui::ImageView& view, const std::string& url, ui::ActivityIndicatorViewStyle style,
                              ui::ImageDownloadCompletion completed)
{
    auto indicator = addCentredIndicator(view, style);
    indicator->setTag(LoadingIndicatorTag);

    std::weak_ptr<ui::View> weakView = view.sharedView();
    std::weak_ptr<ui::ActivityIndicatorView> weakIndicator = indicator;
    ui::setImageWithURL(view, url, [weakView, weakIndicator, completed = std::move(completed)](
                                       std::shared_ptr<ui::Image> image, std::optional<foundation::Error> error,
                                       ui::ImageCacheType cacheType, const std::string& url) {
        if (auto indicator = weakIndicator.lock())
            indicator->removeFromSuperview();
        // The captured indicator is the one of this call; the sweep by tag also takes those of
        // other calls on the same view, so the first report clears them all.
        if (auto view = weakView.lock()) {
            auto subviews = view->subviews(); // a copy: removing changes the list
            for (const auto& subview : subviews) {
                if (subview->tag() == LoadingIndicatorTag)
                    subview->removeFromSuperview();
            }
        }
        if (completed)
            completed(std::move(image), std::move(error), cacheType, url);
    });
}

void setIndicatorImageWithURL(ui::ImageView& view, const std::string& url, ui::ImageDownloadCompletion completed)
{
    setIndicatorImageWithURL(view, url, ui::ActivityIndicatorViewStyle::White, completed);
}
