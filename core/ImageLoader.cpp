/*
 * Builds a download operation from an address and a file name and hands it to the inherited queue,
 * which runs it.
 */
#include "core/ImageLoader.h"

#include "core/ImageDownloadOperation.h"

ImageLoader& ImageLoader::sharedImageLoader()
{
    static auto* instance = new ImageLoader();
    return *instance;
}

bool ImageLoader::loadImageFromUrl(const std::string& urlString, const std::string& fileName,
                                   std::shared_ptr<ui::Image> mask)
{
    auto operation = ImageDownloadOperation::imageDownloadOperationFromUrl(urlString, fileName, std::move(mask));
    // Nothing was queued, so no notice will follow from this call.
    if (!operation)
        return false;
    addOperation(std::move(operation));
    return true;
}

bool ImageLoader::loadImageFromUrl(const std::string& urlString, const std::string& fileName)
{
    return loadImageFromUrl(urlString, fileName, nullptr);
}
