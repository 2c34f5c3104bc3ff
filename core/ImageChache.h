#pragma once
// The store's picture cache: pictures by web address, in memory (the platform's cache, which may
// drop them at any time) and as JPEG files in the user's caches folder, each named by its address
// with every "/" turned into "_" and every ":" dropped. Serves from memory first, touches the disk
// only on a miss, and writes a picture's file only once. Thread-safe: written from worker queues,
// read on the main thread; files are replaced in one step. Lives as long as the store.

#include "platform/foundation/Cache.h"
#include "platform/ui/Image.h"

#include <filesystem>
#include <memory>
#include <string_view>

class ImageChache {
public:
    ImageChache();

    const std::filesystem::path& cacheDir() const { return _cacheDir; }
    // The file of an address; empty when the address names no file that stays inside the folder.
    std::filesystem::path imagePathWithName(std::string_view address) const;
    // The memory entry, else the picture of the address's file (kept in memory from then on); nullptr
    // when there is neither.
    std::shared_ptr<ui::Image> cachedImageForURL(std::string_view address);
    // Nothing when either is missing. Writes the file only when none exists yet; then keeps the
    // picture in memory (also when the file could not be written).
    void cacheImage(std::shared_ptr<ui::Image> image, std::string_view address);

private:
    std::filesystem::path _cacheDir;
    foundation::Cache<ui::Image> mMemory;
};
