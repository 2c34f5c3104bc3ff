/*
 * Fills an image view from a cache when it can and from the network otherwise. One entry point
 * asks the memory cache and stores nothing; the other asks the picture files, shows an indicator
 * and has the download saved. Both share downloadInto, which loads on a worker and touches the
 * views on the main thread.
 */
#include "core/ImageViewAsyn.h"

#include "core/ImageCaching.h"
#include "core/ImageViewLoadingIndicator.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/PictureDownload.h"

namespace {

// Worker thread: downloads, stores the bytes when asked, and sets the picture on the main thread.
void downloadInto(std::weak_ptr<ui::View> weakView, std::string url, bool store,
                  std::weak_ptr<ui::ActivityIndicatorView> indicator)
{
    foundation::dispatchGlobal([weakView = std::move(weakView), url = std::move(url), store,
                                indicator = std::move(indicator)] {
        auto picture = ui::PictureDownload::load(url);
        if (picture && store)
            ImageCaching::sharedImageCaching().saveImage(picture->bytes, url);
        foundation::dispatchMain([weakView, indicator, image = picture ? picture->image : nullptr] {
            // The indicator stops even when no picture came; the view then keeps what it showed.
            if (auto spinner = indicator.lock())
                spinner->stopAnimating();
            if (auto view = weakView.lock(); view && image)
                static_cast<ui::ImageView&>(*view).setImage(image);
        });
    });
}

} // namespace

void asynLoadImageWithURL(ui::ImageView& view, const std::string& url)
{
    if (auto image = ImageCaching::sharedImageCaching().cache()->object(url)) {
        view.setImage(image);
        return;
    }
    // The empty weak pointer stands for no indicator.
    downloadInto(view.sharedView(), url, false, {});
}

void asynLoadImageWithCacheWithURL(ui::ImageView& view, const std::string& url, ui::ActivityIndicatorViewStyle style)
{
    auto indicator = addCentredIndicator(view, style);

    auto& caching = ImageCaching::sharedImageCaching();
    if (caching.isImageExist(url)) {
        view.setImage(caching.getImage(url));
        indicator->stopAnimating();
        return;
    }
    downloadInto(view.sharedView(), url, true, indicator);
}

void asynLoadImageWithCacheWithURL(ui::ImageView& view, const std::string& url)
{
    asynLoadImageWithCacheWithURL(view, url, ui::ActivityIndicatorViewStyle::White);
}
