// StorageManager: the picture files of downloaded pictures ("imageCache" in the caches folder, one
// file per address named by its MD5, a bundle resource of that name taking precedence) and the
// store's picture cache (ImageChache).

#include "core/StorageManager.h"

#include "core/StringAdditions.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileData.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

#include <system_error>

namespace {

constexpr const char* PictureFolder = "imageCache";

std::optional<std::filesystem::path> bundlePicture(const std::string& fileName)
{
    return foundation::Bundle::main().resourcePath(fileName);
}

} // namespace

std::shared_ptr<ui::Image> StorageManager::getImage(const std::string& urlString)
{
    auto fileName = md5(urlString);
    if (!fileName)
        return nullptr;
    if (auto resource = bundlePicture(*fileName))
        return ui::Image::imageWithContentsOfFile(*resource);
    return ui::Image::imageWithContentsOfFile(getImagePath(*fileName));
}

bool StorageManager::isImageExist(const std::string& urlString)
{
    auto fileName = md5(urlString);
    std::error_code error;
    return fileName && (bundlePicture(*fileName) || std::filesystem::is_regular_file(getImagePath(*fileName), error));
}

// The folder is made here on the first save: nothing else makes it, and without it no picture
// would ever be stored.
void StorageManager::saveImage(std::span<const std::uint8_t> data, const std::string& urlString)
{
    auto fileName = md5(urlString);
    if (!fileName)
        return;
    std::error_code error;
    std::filesystem::create_directory(applicationLibraryCashesDirectory() / PictureFolder, error);
    auto saved = foundation::FileData::writeAtomically(getImagePath(*fileName), data);
    if (!saved)
        foundation::logError("-[StorageManager saveImage:withName:]", saved.error().localizedDescription);
}

void StorageManager::deleteImage(const std::string& urlString)
{
    if (auto fileName = md5(urlString)) {
        std::error_code error;
        std::filesystem::remove(getImagePath(*fileName), error);
    }
}

std::filesystem::path StorageManager::getImagePath(const std::string& fileName)
{
    return applicationLibraryCashesDirectory() / PictureFolder / fileName;
}

std::filesystem::path StorageManager::applicationLibraryCashesDirectory()
{
    return foundation::Paths::caches();
}

std::filesystem::path StorageManager::applicationDocumentsDirectory()
{
    return foundation::Paths::documents();
}

void StorageManager::cacheImage(std::shared_ptr<ui::Image> image, const std::string& urlString)
{
    if (auto cache = imageCache())
        cache->cacheImage(std::move(image), urlString);
}

std::shared_ptr<ui::Image> StorageManager::getCachedImageWithURLString(const std::string& urlString)
{
    auto cache = imageCache();
    return cache ? cache->cachedImageForURL(urlString) : nullptr;
}

std::shared_ptr<ImageChache> StorageManager::imageCache() const
{
    return mImageCache.load();
}

void StorageManager::setImageCache(std::shared_ptr<ImageChache> imageCache)
{
    mImageCache.store(std::move(imageCache));
}
