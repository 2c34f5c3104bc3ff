/*
 * Answers a picture request from memory on the calling thread, or else from the disk or the
 * network on a worker. downloadImage serves a memory hit itself and otherwise passes a waiter to
 * join, which starts one exchange per address and stage. The worker runs fetch or refetch, and
 * dispatchMain carries the outcome back to finish or finishRefresh, which call the completions.
 * The worker functions are static and touch no member, so the waiter maps need no lock as long as
 * they are used on the main thread. A key in a map means that an exchange is under way, even when
 * nobody waits any more.
 */
#include "platform/ui/ImageDownloadService.h"

#include "platform/foundation/FileData.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Md5.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <system_error>

namespace ui {

namespace {

constexpr const char* DiskFolderName = "ImageDownloadCache";
constexpr const char* ValidatorsSuffix = ".validators";
// Decoded pictures are large: beyond this many bytes of pixels the least recently used go.
constexpr std::size_t MemoryCostLimit = 64 * 1024 * 1024;
constexpr int FetchWidth = 4;

// The hash gives a name of fixed length without separators, so slashes or query strings in the
// address cannot make subfolders or overlong names.
std::filesystem::path fileFor(const std::string& url)
{
    return ImageDownloadService::diskCacheFolder() / foundation::md5Hex(url);
}

// Beside the picture: its reply's ETag and Last-Modified, one a line.
std::filesystem::path validatorsFileFor(const std::string& url)
{
    return ImageDownloadService::diskCacheFolder() / (foundation::md5Hex(url) + ValidatorsSuffix);
}

// No file yields empty validators, which makes the next request unconditional. Text without a line
// break is taken whole as the entity tag.
PictureDownload::Validators readValidators(const std::string& url)
{
    auto stored = foundation::FileData::read(validatorsFileFor(url));
    if (!stored)
        return {};
    std::string text(stored->begin(), stored->end());
    auto lineEnd = text.find('\n');
    if (lineEnd == std::string::npos)
        return {text, {}};
    // A reply without Last-Modified is stored with the line break last; substr at exactly the end
    // of the text is allowed and gives an empty string.
    return {text.substr(0, lineEnd), text.substr(lineEnd + 1)};
}

void removeFile(const std::filesystem::path& file)
{
    // With an error code the call does not throw, and a file that is already gone counts as no
    // error.
    std::error_code error;
    std::filesystem::remove(file, error);
}

// A failed write is logged and goes no further: the picture just loaded is still delivered, and a
// later request finds no new copy on disk.
void writeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)
{
    if (auto written = foundation::FileData::writeAtomically(file, bytes); !written)
        foundation::logError("-[ImageDownloadService store]", written.error().localizedDescription);
}

// One exchange on the service's queue.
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
    // Allocated and never deleted, so the `this` captured by queued work and main-thread callbacks
    // stays valid until the process ends.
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
    // The memory lookup comes first and spares the file system call. On disk the presence of a
    // file is enough; it is not decoded here.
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

void ImageDownloadService::resetForTesting()
{
    // m_lastToken keeps counting, so a token from before the reset cannot match a later waiter. An
    // exchange that ends after the reset finds no entry and calls nobody.
    clearMemory();
    m_waiting.clear();
    m_refreshing.clear();
}

ImageDownloadService::DownloadToken ImageDownloadService::downloadImage(const std::string& url,
                                                                        ImageDownloadCompletion completion,
                                                                        ImageDownloadOptions options)
{
    if (auto image = m_memory.object(url)) {
        // The completion is copied into no waiter yet: it runs here before a token exists, and is
        // moved into the refresh waiter afterwards.
        if (completion)
            completion(image, std::nullopt, ImageCacheType::Memory, url);
        if (options != ImageDownloadOptions::RefreshCached)
            return 0;
        DownloadToken token = ++m_lastToken;
        join(Stage::Refresh, url, {{token, std::move(completion), options}});
        return token;
    }
    DownloadToken token = ++m_lastToken;
    // The disk is not looked at here, since reading and decoding would hold up the main thread;
    // fetch does it on the worker.
    join(Stage::Fetch, url, {{token, std::move(completion), options}});
    return token;
}

void ImageDownloadService::cancelDownload(DownloadToken token)
{
    // Both maps are searched because finish moves a waiter from one to the other under the same
    // token. The map entry stays even when its list becomes empty, as join and isLoading read it
    // as an exchange under way. Token 0 matches nobody, since tokens start at 1.
    for (Waiters* waiting : {&m_waiting, &m_refreshing})
        for (auto& [url, waiters] : *waiting)
            std::erase_if(waiters, [token](const Waiter& waiter) { return waiter.token == token; });
}

void ImageDownloadService::join(Stage stage, const std::string& url, std::vector<Waiter> joining)
{
    Waiters& waiting = stage == Stage::Fetch ? m_waiting : m_refreshing;
    // Must be read before the subscript below, which creates the entry and would make each
    // exchange look already started.
    const bool underWay = waiting.contains(url);
    auto& waiters = waiting[url];
    std::ranges::move(joining, std::back_inserter(waiters));
    if (underWay)
        return; // the exchange under way answers these too
    m_queue.addOperation(std::make_shared<FetchOperation>([this, stage, url] {
        if (stage == Stage::Fetch) {
            Result result = fetch(url);
            // Members may not be touched on the worker, so the outcome travels to the main thread
            // by value; `mutable` lets the result be moved out of the closure.
            foundation::dispatchMain([this, url, result = std::move(result)]() mutable { finish(url, std::move(result)); });
        } else {
            auto changed = refetch(url);
            foundation::dispatchMain([this, url, changed = std::move(changed)] { finishRefresh(url, changed); });
        }
    }));
}

ImageDownloadService::Result ImageDownloadService::fetch(const std::string& url)
{
    auto file = fileFor(url);
    if (auto stored = foundation::FileData::read(file)) {
        if (auto image = Image::imageWithData(*stored))
            return {image, std::nullopt, ImageCacheType::Disk};
        // Not ours to serve (a damaged file): fetched and replaced below.
        removeFile(file);
    }
    return download(url);
}

ImageDownloadService::Result ImageDownloadService::download(const std::string& url)
{
    auto picture = PictureDownload::load(url);
    if (!picture)
        return {nullptr, picture.error(), ImageCacheType::None};
    // Reached for an accepted picture alone, so a failed download leaves the files on disk as they
    // are.
    store(url, *picture);
    return {std::move(picture->image), std::nullopt, ImageCacheType::None};
}

std::shared_ptr<Image> ImageDownloadService::refetch(const std::string& url)
{
    auto held = foundation::FileData::read(fileFor(url));
    // Validators are sent only together with a readable picture file. If the picture is gone but
    // its validators remain, an "unchanged" answer would leave the disk without a copy.
    auto answer = PictureDownload::loadIfModified(url, held ? readValidators(url) : PictureDownload::Validators{});
    if (!answer || !*answer)
        return nullptr; // unchanged, or no answer: the cached copy stays
    const PictureDownload::Picture& picture = **answer;
    // Compared byte by byte, because a server may send the same picture again in full. With no
    // file held, the reply counts as changed.
    const bool same = held && *held == picture.bytes;
    // Stored even when the bytes are the same, so that new validators replace the old ones for the
    // next request.
    store(url, picture);
    return same ? nullptr : picture.image;
}

void ImageDownloadService::store(const std::string& url, const PictureDownload::Picture& picture)
{
    std::error_code error;
    // An existing folder is no error. Any other failure is ignored here and shows up as a failed
    // write in the log.
    std::filesystem::create_directory(diskCacheFolder(), error);
    writeFile(fileFor(url), picture.bytes);
    const auto& validators = picture.validators;
    // Validators left from an earlier reply would describe a picture that has just been
    // overwritten, so they are removed.
    if (!validators.any())
        return removeFile(validatorsFileFor(url));
    const std::string text = validators.entityTag + "\n" + validators.lastModified;
    writeFile(validatorsFileFor(url), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void ImageDownloadService::finish(const std::string& url, Result result)
{
    // Done before the waiters are looked up: a picture whose requests were all cancelled still
    // serves later ones from memory.
    if (result.image)
        m_memory.setObject(url, result.image, result.image->memoryCost());
    auto found = m_waiting.find(url);
    if (found == m_waiting.end())
        return;
    // The list is taken out and its entry erased before any completion runs. A completion may then
    // request the same address again, which starts a new exchange instead of joining a finished
    // one or changing the list being walked.
    std::vector<Waiter> waiters = std::move(found->second);
    m_waiting.erase(found);
    // A copy from disk is asked for again; those waiting for the answer are registered before
    // anyone hears of the copy, so a completion may cancel its own refresh.
    std::vector<Waiter> refreshing;
    for (const auto& waiter : waiters)
        if (waiter.options == ImageDownloadOptions::RefreshCached && result.cacheType == ImageCacheType::Disk)
            refreshing.push_back(waiter);
    if (!refreshing.empty())
        join(Stage::Refresh, url, std::move(refreshing));
    for (auto& waiter : waiters) {
        if (waiter.completion)
            waiter.completion(result.image, result.error, result.cacheType, url);
    }
}

void ImageDownloadService::finishRefresh(const std::string& url, std::shared_ptr<Image> changed)
{
    std::vector<Waiter> waiters;
    if (auto found = m_refreshing.find(url); found != m_refreshing.end()) {
        waiters = std::move(found->second);
        m_refreshing.erase(found);
    }
    // The waiters are already off the map, so an unchanged picture ends their wait without a call.
    if (!changed)
        return;
    m_memory.setObject(url, changed, changed->memoryCost());
    for (auto& waiter : waiters) {
        if (waiter.completion)
            waiter.completion(changed, std::nullopt, ImageCacheType::None, url);
    }
}

} // namespace ui
