#pragma once
// The process-wide picture download queue (the platform's default width): each download is an
// ImageDownloadOperation that stores its picture and announces it by a notice named after its file.
// Made on first use (thread-safe), never freed; load...() from any thread.

#include "core/RequestOperationsManager.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>

class ImageLoader : public RequestOperationsManager {
public:
    static ImageLoader& sharedImageLoader();

    // Queues the download of `urlString` into the file `fileName`; false when no operation could be
    // made (see ImageDownloadOperation).
    bool loadImageFromUrl(const std::string& urlString, const std::string& fileName, std::shared_ptr<ui::Image> mask);
    bool loadImageFromUrl(const std::string& urlString, const std::string& fileName);

    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

private:
    ImageLoader() = default;
};
