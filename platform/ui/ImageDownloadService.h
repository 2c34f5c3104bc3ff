#pragma once
// The picture download-and-cache service: pictures by web address, kept in memory (the platform's
// cache, which may drop them) and on disk (the folder "ImageDownloadCache" in the caches folder, one
// file per address named by the MD5 of the address, beside it the reply's validators). A picture is
// fetched from the network once: afterwards it is served from memory, or from disk on a memory
// miss; with RefreshCached the cached copy is delivered at once and the server is asked again
// (conditionally when the first reply gave an ETag or Last-Modified), and a changed picture
// replaces the copy and is delivered a second time. Requests for one address while it is being
// fetched (or asked again) share that one exchange. Only what PictureDownload accepts is kept (a
// 2xx reply that decodes within the pixel cap), so an error page or an oversized picture never
// answers a later request; a failure comes with an error of ImageDownloadErrorDomain or
// URLErrorDomain.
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

enum class ImageDownloadOptions {
    None,
    // Deliver a cached picture, then ask the server again; only a changed picture is delivered again.
    RefreshCached,
};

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
    // Tests, main thread: forgets the pictures in memory and who waits for an exchange under way
    // (a run loop emptied by a test guard has dropped its completion), as a fresh process would.
    void resetForTesting();

    // Main thread. A picture in memory is delivered at once, inside this call (with no token, unless
    // RefreshCached goes on asking the server); otherwise the completion runs later on the main
    // thread, unless cancelled first. With RefreshCached it runs a second time, with the new picture
    // and ImageCacheType::None, when the server's copy differs from the cached one delivered first.
    DownloadToken downloadImage(const std::string& url, ImageDownloadCompletion completion,
                                ImageDownloadOptions options = ImageDownloadOptions::None);
    // Main thread: that completion will not run (again); the exchange goes on for the others.
    void cancelDownload(DownloadToken token);
    // Main thread: whether a fetch of the address, or a refresh of its cached copy, is under way.
    bool isLoading(const std::string& url) const { return m_waiting.contains(url) || m_refreshing.contains(url); }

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
        ImageDownloadOptions options;
    };
    using Waiters = std::unordered_map<std::string, std::vector<Waiter>>;

    // A fetch reads the disk, else the network; a refresh asks the server again for a cached copy.
    enum class Stage { Fetch, Refresh };

    ImageDownloadService();
    // Main thread: adds the waiters of the address to the stage's, starting its exchange on the
    // queue when none is under way.
    void join(Stage stage, const std::string& url, std::vector<Waiter> joining);
    // Worker thread: the disk's picture, else the network's (then stored on disk).
    static Result fetch(const std::string& url);
    static Result download(const std::string& url);
    // Worker thread: the server's picture when it is no longer the one on disk (then stored);
    // nullptr when unchanged or when the server did not answer with a picture.
    static std::shared_ptr<Image> refetch(const std::string& url);
    static void store(const std::string& url, const PictureDownload::Picture& picture);
    // Main thread: keeps the picture in memory and hands it to everyone waiting for the address;
    // those who asked for a refresh of a copy from disk then wait for the server's answer.
    void finish(const std::string& url, Result result);
    // Main thread: a changed picture replaces the one in memory and goes to those still waiting.
    void finishRefresh(const std::string& url, std::shared_ptr<Image> changed);

    foundation::Cache<Image> m_memory;
    foundation::OperationQueue m_queue;
    // Main thread only: who waits for a fetch, and for the server's answer on a cached copy.
    Waiters m_waiting;
    Waiters m_refreshing;
    DownloadToken m_lastToken = 0;
};

} // namespace ui
