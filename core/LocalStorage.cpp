/*
 * Builds paths inside the picture cache folder and reads, writes, tests and deletes files there.
 * The calls that touch a named file first pass the name through isUsableName and only then join it
 * to the folder, while imagePathForName itself checks nothing. Folders are made one level at a
 * time, so the cache folder comes before a subfolder in it.
 */
#include "core/LocalStorage.h"

#include "platform/foundation/FileData.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

#include <system_error>

namespace {

// One folder level, as the system makes it: the parent must exist already.
bool ensureFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return true;
    // create_directory also returns false when the folder already exists, so the second look
    // accepts one that another thread made after the first check.
    return std::filesystem::create_directory(folder, error) || std::filesystem::is_directory(folder, error);
}

} // namespace

std::filesystem::path LocalStorage::applicationLibraryCashesDirectory()
{
    return foundation::Paths::caches();
}

std::filesystem::path LocalStorage::applicationDocumentsDirectory()
{
    return foundation::Paths::documents();
}

std::filesystem::path LocalStorage::imagePathForName(std::string_view name)
{
    return applicationLibraryCashesDirectory() / ImagesCacheFolder / std::filesystem::path(name);
}

bool LocalStorage::isUsableName(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return false;
    std::filesystem::path path(name);
    // Joining a rooted path with / would drop the cache folder and keep only the name.
    if (path.has_root_path())
        return false;
    // Whole parts are compared: "folder/../abc" is refused for its middle part, while "a..b"
    // passes.
    for (const auto& part : path) {
        if (part == ".." || part == ".")
            return false;
    }
    return true;
}

bool LocalStorage::createImagesCachePath()
{
    return ensureFolder(applicationLibraryCashesDirectory() / ImagesCacheFolder);
}

bool LocalStorage::createSubDirectoryInImageCache(std::string_view name)
{
    return createImagesCachePath() && isUsableName(name) && ensureFolder(imagePathForName(name));
}

bool LocalStorage::isImageExist(std::string_view name)
{
    std::error_code error;
    return isUsableName(name) && std::filesystem::is_regular_file(imagePathForName(name), error);
}

std::shared_ptr<ui::Image> LocalStorage::localImage(std::string_view name)
{
    if (!isUsableName(name))
        return nullptr;
    auto bytes = foundation::FileData::read(imagePathForName(name));
    return bytes ? ui::Image::imageWithData(*bytes, 2) : nullptr;
}

bool LocalStorage::saveImage(std::span<const std::uint8_t> data, std::string_view name)
{
    if (!isUsableName(name) || !createImagesCachePath())
        return false;
    auto saved = foundation::FileData::writeAtomically(imagePathForName(name), data);
    if (!saved)
        foundation::logError("+[LocalStorage saveImage:withName:]", saved.error().localizedDescription);
    return saved.has_value();
}

void LocalStorage::deleteImage(std::string_view name)
{
    if (!isUsableName(name))
        return;
    std::error_code error;
    // A missing file is no error here, and other failures are dropped. An empty subfolder of that
    // name is removed too.
    std::filesystem::remove(imagePathForName(name), error);
}
