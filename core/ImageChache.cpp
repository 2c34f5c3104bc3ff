/*
 * Looks a picture up in two layers, memory first and then a file named after its address, and
 * copies a file hit back into memory. Reading and writing both take the file from
 * imagePathWithName, so what cacheImage wrote is found again by cachedImageForURL after memory has
 * dropped it.
 */
#include "core/ImageChache.h"

#include "platform/foundation/FileData.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

#include <string>
#include <system_error>

namespace {

// Decoded pictures are large: beyond this many bytes of pixels the least recently used go.
constexpr std::size_t MemoryCostLimit = 64 * 1024 * 1024;

} // namespace

ImageChache::ImageChache()
    : _cacheDir(foundation::Paths::caches())
{
    mMemory.setTotalCostLimit(MemoryCostLimit);
}

std::filesystem::path ImageChache::imagePathWithName(std::string_view address) const
{
    std::string name;
    for (char c : address) {
        if (c == ':')
            continue;
        // For example, "x:/a/b.png" becomes "x_a_b.png".
        name += c == '/' ? '_' : c;
    }
    // With no "/" left the name stays in the folder, unless it is a folder's own alias.
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos)
        return {};
    return _cacheDir / name;
}

std::shared_ptr<ui::Image> ImageChache::cachedImageForURL(std::string_view address)
{
    if (auto image = mMemory.object(address))
        return image;
    auto path = imagePathWithName(address);
    // An address without a usable file name can still be served from memory, which was asked
    // first.
    if (path.empty())
        return nullptr;
    auto image = ui::Image::imageWithContentsOfFile(path);
    if (image)
        mMemory.setObject(std::string(address), image, image->memoryCost());
    return image;
}

void ImageChache::cacheImage(std::shared_ptr<ui::Image> image, std::string_view address)
{
    if (!image || address.empty())
        return;
    auto path = imagePathWithName(address);
    std::error_code error;
    // If the check itself fails, exists gives false and the write is tried.
    if (!path.empty() && !std::filesystem::exists(path, error)) {
        auto written = foundation::FileData::writeAtomically(path, image->jpegData(1.0));
        if (!written)
            foundation::logError("-[ImageChache cacheImage:forURL:]", written.error().localizedDescription);
    }
    mMemory.setObject(std::string(address), image, image->memoryCost());
}
