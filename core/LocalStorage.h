#pragma once
// File helpers of the picture download cache: the folder "ImagesCache" in the user's caches folder,
// holding one file per address under the name the caller gives (the MD5 of the address). Names
// that would lead out of the folder are refused. Stateless; any thread.

#include "platform/ui/Image.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

class LocalStorage {
public:
    static constexpr const char* ImagesCacheFolder = "ImagesCache";

    static std::filesystem::path applicationLibraryCashesDirectory();
    static std::filesystem::path applicationDocumentsDirectory();
    // The caches folder, "ImagesCache" and the name.
    static std::filesystem::path imagePathForName(std::string_view name);
    // Makes "ImagesCache" unless a folder is there (the caches folder itself always exists).
    static bool createImagesCachePath();
    static bool createSubDirectoryInImageCache(std::string_view name);
    static bool isImageExist(std::string_view name);
    // The stored picture at scale 2; nullptr when the file is missing or does not decode.
    static std::shared_ptr<ui::Image> localImage(std::string_view name);
    // Makes the cache folder when missing, then replaces the file in one step; false on failure.
    static bool saveImage(std::span<const std::uint8_t> data, std::string_view name);
    // Nothing for an empty or missing name.
    static void deleteImage(std::string_view name);

private:
    // A name made of plain path parts ("abc" or "folder/abc"): no "..", no root, no NUL.
    static bool isUsableName(std::string_view name);
};
