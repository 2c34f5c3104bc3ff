#include "platform/ui/ImageDownloadService.h"

#include "platform/foundation/FileData.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Md5.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <system_error>

namespace ui {

namespace {

constexpr const char* DiskFolderName = "ImageDownloadCache";
// Decoded pictures are large: beyond this many bytes of pixels the least recently used go.
constexpr std::size_t MemoryCostLimit = 64 * 1024 * 1024;
constexpr int FetchWidth = 4;

std::filesystem::path fileFor(const std::string& url)
{
    return ImageDownloadService::diskCacheFolder() / foundation::md5Hex(url);
}

// One fetch on the service's queue.
class FetchOperation final : public foundation::Operation {
public:
    explicit FetchOperation(std::function<void()> work) : m_work(std::move(work)) {}
    void start() override { m_work(); }

private:
    std::function<void()> m_work;
};

} // namespace

ImageDownloadService& ImageDownloadService::shared()
{
    static auto* instance = new ImageDownloadService();
    return *instance;
}

ImageDownloadService::ImageDownloadService()
    : m_queue("ImageDownloadService", FetchWidth)
{
    m_memory.setTotalCostLimit(MemoryCostLimit);
}

std::filesystem::path ImageDownloadService::diskCacheFolder()
{
    return foundation::Paths::caches() / DiskFolderName;
}

bool ImageDownloadService::cachedImageExists(const std::string& url)
{
    std::error_code error;
    return !url.empty() && (m_memory.object(url) || std::filesystem::is_regular_file(fileFor(url), error));
}

std::shared_ptr<Image> ImageDownloadService::imageFromMemory(const std::string& url)
{
    return m_memory.object(url);
}

void ImageDownloadService::clearMemory()
{
    m_memory.removeAllObjects();
}

ImageDownloadService::DownloadToken ImageDownloadService::downloadImage(const std::string& url,
                                                                        ImageDownloadCompletion completion)
{
    if (auto image = m_memory.object(url)) {
        if (completion)
            completion(image, std::nullopt, ImageCacheType::Memory, url);
        return 0;
    }
    DownloadToken token = ++m_lastToken;
    bool underWay = m_waiting.contains(url);
    m_waiting[url].push_back({token, std::move(completion)});
    if (underWay)
        return token; // the fetch under way answers this one too
    m_queue.addOperation(std::make_shared<FetchOperation>([this, url] {
        Result result = fetch(url);
        foundation::dispatchMain([this, url, result = std::move(result)]() mutable { finish(url, std::move(result)); });
    }));
    return token;
}

void ImageDownloadService::cancelDownload(DownloadToken token)
{
    for (auto& [url, waiters] : m_waiting)
        std::erase_if(waiters, [token](const Waiter& waiter) { return waiter.token == token; });
}

ImageDownloadService::Result ImageDownloadService::fetch(const std::string& url)
{
    auto file = fileFor(url);
    if (auto stored = foundation::FileData::read(file)) {
        if (auto image = Image::imageWithData(*stored))
            return {image, std::nullopt, ImageCacheType::Disk};
        // Not ours to serve (a damaged file): fetched and replaced below.
        std::error_code error;
        std::filesystem::remove(file, error);
    }
    return download(url, file);
}

ImageDownloadService::Result ImageDownloadService::download(const std::string& url, const std::filesystem::path& file)
{
    auto picture = PictureDownload::load(url);
    if (!picture)
        return {nullptr, picture.error(), ImageCacheType::None};
    std::error_code error;
    std::filesystem::create_directory(diskCacheFolder(), error);
    if (auto written = foundation::FileData::writeAtomically(file, picture->bytes); !written)
        foundation::logError("-[ImageDownloadService download]", written.error().localizedDescription);
    return {std::move(picture->image), std::nullopt, ImageCacheType::None};
}

void ImageDownloadService::finish(const std::string& url, Result result)
{
    if (result.image)
        m_memory.setObject(url, result.image, result.image->memoryCost());
    auto found = m_waiting.find(url);
    if (found == m_waiting.end())
        return;
    std::vector<Waiter> waiters = std::move(found->second);
    m_waiting.erase(found);
    for (auto& waiter : waiters) {
        if (waiter.completion)
            waiter.completion(result.image, result.error, result.cacheType, url);
    }
}

} // namespace ui
