#include "platform/ui/ImageViewDownload.h"

#include <unordered_map>

namespace ui {

namespace {

// The load under way per view (main thread). An entry outlives a freed view only until its load
// ends; a new view at the same address cancels that stale load, which no longer concerns anyone.
std::unordered_map<const View*, ImageDownloadService::DownloadToken>& loadsUnderWay()
{
    static std::unordered_map<const View*, ImageDownloadService::DownloadToken> loads;
    return loads;
}

} // namespace

void cancelCurrentImageLoad(ImageView& view)
{
    auto& loads = loadsUnderWay();
    if (auto found = loads.find(&view); found != loads.end()) {
        ImageDownloadService::shared().cancelDownload(found->second);
        loads.erase(found);
    }
}

void setImageWithURL(ImageView& view, const std::string& url, ImageDownloadCompletion completion)
{
    cancelCurrentImageLoad(view);
    view.setImage(nullptr);
    std::weak_ptr<View> weakView = view.sharedView();
    const View* key = &view;
    // Known once downloadImage returns; a picture from memory completes before that, with none.
    auto token = std::make_shared<ImageDownloadService::DownloadToken>(0);
    *token = ImageDownloadService::shared().downloadImage(
        url, [weakView, key, token, completion = std::move(completion)](std::shared_ptr<Image> image,
                                                                        std::optional<foundation::Error> error,
                                                                        ImageCacheType cacheType, const std::string& url) {
            auto& loads = loadsUnderWay();
            if (auto found = loads.find(key); found != loads.end() && found->second == *token)
                loads.erase(found);
            if (auto view = weakView.lock(); view && image)
                static_cast<ImageView&>(*view).setImage(image);
            if (completion)
                completion(std::move(image), std::move(error), cacheType, url);
        });
    if (*token != 0)
        loadsUnderWay()[key] = *token;
}

} // namespace ui
