#pragma once
// The picture download-and-cache service: pictures by web address, kept in memory (the platform's
// cache, which may drop them) and on disk (the folder "ImageDownloadCache" in the caches folder, one
// file per address named by the MD5 of the address). A picture is fetched from the network once:
// afterwards it is served from memory, or from disk on a memory miss. Requests for one address
// while it is being fetched share that one fetch. Only what PictureDownload accepts is kept (a 2xx
// reply that decodes within the pixel cap), so an error page or an oversized picture never answers
// a later request; a failure comes with an error of ImageDownloadErrorDomain or URLErrorDomain.
// Threads: downloadImage(), cancelDownload() and the completions run on the main thread; the disk
// and the network are read on the service's own worker threads; the cache queries and
// clearMemory() may be called from any thread. The shared service lives until the process ends.

#include "platform/foundation/Cache.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureDownload.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ui {

// Where a delivered picture came from.
enum class ImageCacheType { None, Disk, Memory };

using ImageDownloadCompletion = std::function<void(std::shared_ptr<Image> image, std::optional<foundation::Error> error,
                                                   ImageCacheType cacheType, const std::string& url)>;

class ImageDownloadService {
public:
    using DownloadToken = std::uint64_t; // 0 for none

    static ImageDownloadService& shared();

    // The folder of the disk cache (made on the first store).
    static std::filesystem::path diskCacheFolder();

    // Any thread: whether memory or disk holds the address's picture.
    bool cachedImageExists(const std::string& url);
    std::shared_ptr<Image> imageFromMemory(const std::string& url);
    // Any thread: drops every picture held in memory (the disk keeps them).
    void clearMemory();

    // Main thread. A picture in memory is delivered at once, inside this call, with no token;
    // otherwise the completion runs later on the main thread, unless cancelled first.
    DownloadToken downloadImage(const std::string& url, ImageDownloadCompletion completion);
    // Main thread: that completion will not run; the fetch goes on for the others waiting for it.
    void cancelDownload(DownloadToken token);

    ImageDownloadService(const ImageDownloadService&) = delete;
    ImageDownloadService& operator=(const ImageDownloadService&) = delete;

private:
    struct Result {
        std::shared_ptr<Image> image;
        std::optional<foundation::Error> error;
        ImageCacheType cacheType = ImageCacheType::None;
    };
    struct Waiter {
        DownloadToken token;
        ImageDownloadCompletion completion;
    };

    ImageDownloadService();
    // Worker thread: the disk's picture, else the network's (then stored on disk).
    static Result fetch(const std::string& url);
    static Result download(const std::string& url, const std::filesystem::path& file);
    // Main thread: keeps the picture in memory and hands it to everyone waiting for the address.
    void finish(const std::string& url, Result result);

    foundation::Cache<Image> m_memory;
    foundation::OperationQueue m_queue;
    // Main thread only.
    std::unordered_map<std::string, std::vector<Waiter>> m_waiting;
    DownloadToken m_lastToken = 0;
};

} // namespace ui
