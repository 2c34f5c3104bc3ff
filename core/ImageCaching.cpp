/*
 * Keeps downloaded pictures as files whose path is computed from the address alone, so saving,
 * reading, checking and deleting need no index. preloadImage ties these steps together: a stored
 * file that is large enough ends the work at once, otherwise a worker downloads and the main
 * thread saves before the handler runs. The mutex guards just the memory cache pointer; the file
 * methods take no lock and do not consult that cache.
 */
#include "core/ImageCaching.h"

#include "platform/foundation/FileData.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/PictureDownload.h"

#include <cstdio>
#include <system_error>

namespace {

constexpr const char* CachingFolder = "imageCache";
// A file must be larger than this to count as stored: 10000 bytes is treated as absent, 10001 as
// present.
constexpr std::uintmax_t SmallestStoredPicture = 10000;

// A stable 64-bit hash of the text (FNV-1a), as lower-case hexadecimal.
std::string hashName(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    // Bytes are read as unsigned: a signed char above 0x7f would be sign-extended, alter the upper
    // bits of the hash and so give another file name.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen zero-padded digits plus the terminating null.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return name;
}

std::string mimeTypeOf(const foundation::Bytes& bytes)
{
    if (bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
        return "image/png";
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return "image/jpeg";
    return "application/octet-stream";
}

} // namespace

ImageCaching& ImageCaching::sharedImageCaching()
{
    static auto* instance = new ImageCaching();
    return *instance;
}

std::shared_ptr<ImageCaching::MemoryCache> ImageCaching::cache() const
{
    std::lock_guard lock(mMutex);
    return mCache ? mCache : std::make_shared<MemoryCache>();
}

void ImageCaching::setCache(std::shared_ptr<MemoryCache> cache)
{
    std::lock_guard lock(mMutex);
    mCache = std::move(cache);
}

std::filesystem::path ImageCaching::getImagePath(const std::string& url) const
{
    return foundation::Paths::documents() / CachingFolder / hashName(url);
}

std::shared_ptr<ui::Image> ImageCaching::getImage(const std::string& url) const
{
    return ui::Image::imageWithContentsOfFile(getImagePath(url));
}

void ImageCaching::saveImage(std::span<const std::uint8_t> data, const std::string& url) const
{
    std::error_code error;
    // A folder that already exists is no error, and a folder that could not be made shows up as a
    // failed write below, so this code is not checked.
    std::filesystem::create_directory(foundation::Paths::documents() / CachingFolder, error);
    if (auto written = foundation::FileData::writeAtomically(getImagePath(url), data); !written)
        foundation::logError("-[ImageCaching saveImage:withName:]", written.error().localizedDescription);
}

void ImageCaching::deleteImage(const std::string& url) const
{
    std::error_code error;
    std::filesystem::remove(getImagePath(url), error);
}

bool ImageCaching::isImageExist(const std::string& url) const
{
    // For a missing file the size comes back as the largest possible value, so the error has to be
    // tested as well as the size.
    std::error_code error;
    auto size = std::filesystem::file_size(getImagePath(url), error);
    return !error && size > SmallestStoredPicture;
}

std::optional<foundation::Bytes> ImageCaching::getImageData(const std::string& url, std::string& mime) const
{
    auto bytes = foundation::FileData::read(getImagePath(url));
    if (!bytes) {
        foundation::logLine("Error: cannot read " + getImagePath(url).string());
        return std::nullopt;
    }
    mime = mimeTypeOf(*bytes);
    return bytes;
}

void ImageCaching::preloadImage(const std::string& url, std::function<void()> handler)
{
    if (isImageExist(url)) {
        if (handler)
            handler();
        return;
    }
    foundation::dispatchGlobal([this, url, handler = std::move(handler)] {
        auto picture = ui::PictureDownload::load(url);
        // The handler also runs when the download brought nothing, so it signals the end of the
        // attempt, not a stored picture.
        foundation::dispatchMain([this, url, handler, picture = std::move(picture)] {
            if (picture)
                saveImage(picture->bytes, url);
            if (handler)
                handler();
        });
    });
}
