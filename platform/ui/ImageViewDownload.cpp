#include "platform/ui/ImageViewDownload.h"

#include <unordered_map>

namespace ui {

namespace {

struct LoadUnderWay {
    std::weak_ptr<View> view;
    ImageDownloadService::DownloadToken token;
};

// The load under way per view (main thread). A refresh that finds the picture unchanged ends
// without a word, so entries of freed views are dropped whenever a load starts; a new view at the
// same address cancels a stale load, which no longer concerns anyone.
std::unordered_map<const View*, LoadUnderWay>& loadsUnderWay()
{
    static std::unordered_map<const View*, LoadUnderWay> loads;
    return loads;
}

} // namespace

void cancelCurrentImageLoad(ImageView& view)
{
    auto& loads = loadsUnderWay();
    if (auto found = loads.find(&view); found != loads.end()) {
        ImageDownloadService::shared().cancelDownload(found->second.token);
        loads.erase(found);
    }
}

bool isImageLoadUnderWay(const ImageView& view)
{
    auto& loads = loadsUnderWay();
    auto found = loads.find(&view);
    return found != loads.end() && !found->second.view.expired();
}

void setImageWithURL(ImageView& view, const std::string& url, ImageDownloadCompletion completion)
{
    setImageWithURL(view, url, ImageDownloadOptions::None, std::move(completion));
}

void setImageWithURL(ImageView& view, const std::string& url, ImageDownloadOptions options,
                     ImageDownloadCompletion completion)
{
    cancelCurrentImageLoad(view);
    view.setImage(nullptr);
    std::weak_ptr<View> weakView = view.sharedView();
    const View* key = &view;
    const bool refreshing = options == ImageDownloadOptions::RefreshCached;
    // Known once downloadImage returns; a picture from memory completes before that, with none.
    auto token = std::make_shared<ImageDownloadService::DownloadToken>(0);
    *token = ImageDownloadService::shared().downloadImage(
        url,
        [weakView, key, token, refreshing, completion = std::move(completion)](
            std::shared_ptr<Image> image, std::optional<foundation::Error> error, ImageCacheType cacheType,
            const std::string& url) {
            // A cached copy being refreshed leaves the load under way: the server's answer may follow.
            const bool more = refreshing && cacheType != ImageCacheType::None;
            auto& loads = loadsUnderWay();
            if (auto found = loads.find(key); !more && found != loads.end() && found->second.token == *token)
                loads.erase(found);
            if (auto view = weakView.lock(); view && image)
                static_cast<ImageView&>(*view).setImage(image);
            if (completion)
                completion(std::move(image), std::move(error), cacheType, url);
        },
        options);
    if (*token == 0)
        return;
    auto& loads = loadsUnderWay();
    std::erase_if(loads, [](const auto& entry) { return entry.second.view.expired(); });
    loads[key] = {weakView, *token};
}

} // namespace ui
