#pragma once
// An older picture cache that no screen uses: files in the folder "imageCache" of the documents
// folder, each named by a hash of its address in lower-case hexadecimal, and an optional memory
// cache. One instance per process, made on first use (thread-safe), never freed; its file
// operations may run on any thread.

#include "platform/foundation/Cache.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

class ImageCaching {
public:
    using MemoryCache = foundation::Cache<ui::Image>;

    static ImageCaching& sharedImageCaching();

    // The memory cache set; while none is set, a new empty one at every call.
    std::shared_ptr<MemoryCache> cache() const;
    void setCache(std::shared_ptr<MemoryCache> cache);

    std::filesystem::path getImagePath(const std::string& url) const;
    std::shared_ptr<ui::Image> getImage(const std::string& url) const;
    // Replaces the file in one step, making the folder when missing.
    void saveImage(std::span<const std::uint8_t> data, const std::string& url) const;
    void deleteImage(const std::string& url) const;
    // The file exists and holds more than 10000 bytes.
    bool isImageExist(const std::string& url) const;
    // The file's bytes, and its MIME type in `mime`; nullopt (logged "Error: ...") when unreadable.
    std::optional<foundation::Bytes> getImageData(const std::string& url, std::string& mime) const;
    // Main thread. The handler runs at once when the picture is stored; else after a download on the
    // high-priority global queue and, on the main thread, the storing of what came (a picture only).
    void preloadImage(const std::string& url, std::function<void()> handler);

    ImageCaching(const ImageCaching&) = delete;
    ImageCaching& operator=(const ImageCaching&) = delete;

private:
    ImageCaching() = default;

    mutable std::mutex mMutex;
    std::shared_ptr<MemoryCache> mCache;
};
