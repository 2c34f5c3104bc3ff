/*
 * Turns one picture request into exactly one of two paths, both ending in postNotice. start()
 * first looks for a stored file and, if there is one, announces it and skips the base class's
 * request. Otherwise the base class loads, and loadingFinished checks, optionally masks and stores
 * the reply before announcing it. Observers find the notice by its file name and take the picture
 * out with imageOfNotification.
 */
#include "core/ImageDownloadOperation.h"

#include "core/ImageOperations.h"
#include "core/LocalStorage.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

// The stored pictures are read at scale 2 whatever the screen (LocalStorage::localImage).
constexpr double StoredScale = 2;

} // namespace

std::shared_ptr<ImageDownloadOperation> ImageDownloadOperation::imageDownloadOperationFromUrl(
    const std::string& urlString, const std::string& fileName, std::shared_ptr<ui::Image> mask)
{
    if (fileName.empty() || urlString.size() <= 4) {
        foundation::logError("+[ImageDownloadOperation imageDownloadOperationFromUrl:toFile:withMask:]",
                             "we can't create operation for some reason. problem are aFileName = " + fileName
                                 + ", anUrlString = " + urlString);
        return nullptr;
    }
    return std::make_shared<ImageDownloadOperation>(urlString, fileName, std::move(mask));
}

std::shared_ptr<ImageDownloadOperation> ImageDownloadOperation::imageDownloadOperationFromUrl(
    const std::string& urlString, const std::string& fileName)
{
    return imageDownloadOperationFromUrl(urlString, fileName, nullptr);
}

ImageDownloadOperation::ImageDownloadOperation(std::string urlString, std::string fileName,
                                               std::shared_ptr<ui::Image> mask)
    : BaseHTTPOperation(Get, std::move(urlString))
    , mFileName(std::move(fileName))
    , mMask(std::move(mask))
{
}

void ImageDownloadOperation::start()
{
    if (prepareGetRequest())
        return;
    BaseHTTPOperation::start();
}

bool ImageDownloadOperation::prepareGetRequest()
{
    if (!LocalStorage::isImageExist(mFileName))
        return false;
    // The operation is marked as ended before the notice is posted, so an observer that looks at
    // the sender sees its final state.
    cancel();
    setFinished(true);
    postNotice(LocalStorage::localImage(mFileName));
    return true;
}

void ImageDownloadOperation::loadingFinished()
{
    auto picture = storeReply();
    // The file was absent at start(), but it may have been stored while this request was under
    // way, so a failed reply can still be answered from it.
    if (!picture && LocalStorage::isImageExist(mFileName))
        picture = LocalStorage::localImage(mFileName);
    // Posted without a picture too, so that those waiting learn that the load has ended.
    postNotice(std::move(picture));
}

std::shared_ptr<ui::Image> ImageDownloadOperation::storeReply()
{
    const auto& body = recievedData();
    // An empty body ends here without a log line, even when there is an error as well.
    if (!body || body->empty())
        return nullptr;
    if (error()) {
        foundation::logError("-[ImageDownloadOperation loadingFinished]",
                             "not stored: " + error()->localizedDescription + ", url = " + urlString());
        return nullptr;
    }
    // Decoding comes before storing because a stored file would answer later requests in place of
    // a new download.
    auto picture = ui::Image::imageWithData(*body, StoredScale);
    if (!picture) {
        foundation::logError("-[ImageDownloadOperation loadingFinished]",
                             "not stored: the reply is no picture we can show, url = " + urlString());
        return nullptr;
    }
    if (mMask) {
        // The masked result is encoded afresh as PNG, which keeps the transparency; without a mask
        // the received bytes are stored unchanged.
        picture = imageWithMaskImageRef(*picture, *mMask);
        LocalStorage::saveImage(picture->pngData(), mFileName);
    } else {
        LocalStorage::saveImage(*body, mFileName);
    }
    return picture;
}

void ImageDownloadOperation::postNotice(std::shared_ptr<ui::Image> picture)
{
    foundation::Notification notice{MyEventsNotificationFileName + mFileName, this, {}};
    // With no picture the key is left out altogether, which imageOfNotification reads as nullptr.
    if (picture)
        notice.userObjects.emplace(UserInfoImageKey, std::move(picture));
    foundation::NotificationCenter::defaultCenter().post(notice);
}

std::shared_ptr<ui::Image> ImageDownloadOperation::imageOfNotification(const foundation::Notification& notification)
{
    auto found = notification.userObjects.find(UserInfoImageKey);
    if (found == notification.userObjects.end())
        return nullptr;
    // The pointer form of any_cast gives nullptr for an entry of another type instead of throwing.
    auto* picture = std::any_cast<std::shared_ptr<ui::Image>>(&found->second);
    return picture ? *picture : nullptr;
}
