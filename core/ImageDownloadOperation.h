#pragma once
// Fetches one picture into the download cache (LocalStorage, "ImagesCache") and announces it with
// the notice MyEventsNotificationFileName followed by the file name, posted on the loader queue's
// thread with the operation as sender and the picture, when there is one, under UserInfoImageKey
// in the notice's userObjects (a std::shared_ptr<ui::Image>). A file already stored answers at
// once, without a request. Only a 2xx reply that decodes as a picture is stored: whatever is
// stored answers every later request for the address, so an error page must never be.

#include "core/BaseHTTPOperation.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>

inline constexpr const char* MyEventsNotificationFileName = "MyEventsNotificationFileName";
inline constexpr const char* UserInfoImageKey = "UserInfoImageKey";

class ImageDownloadOperation : public BaseHTTPOperation {
public:
    // nullptr (and a log line) for an empty file name or an address of 4 characters or fewer. A
    // mask, when given, is applied to the picture and the masked picture is stored as PNG.
    static std::shared_ptr<ImageDownloadOperation> imageDownloadOperationFromUrl(const std::string& urlString,
                                                                               const std::string& fileName,
                                                                               std::shared_ptr<ui::Image> mask);
    static std::shared_ptr<ImageDownloadOperation> imageDownloadOperationFromUrl(const std::string& urlString,
                                                                               const std::string& fileName);

    ImageDownloadOperation(std::string urlString, std::string fileName, std::shared_ptr<ui::Image> mask);

    // Serves a stored file at once (the operation then counts as cancelled and finished), else loads.
    void start() override;
    void loadingFinished() override;

    const std::string& fileName() const { return mFileName; }
    // The picture of a download notice, or nullptr.
    static std::shared_ptr<ui::Image> imageOfNotification(const foundation::Notification& notification);

private:
    // True when the stored file answered and no request is to be made.
    bool prepareGetRequest();
    // The picture a completed reply brings, stored under the file name; nullptr for anything else.
    std::shared_ptr<ui::Image> storeReply();
    void postNotice(std::shared_ptr<ui::Image> picture);

    std::string mFileName;
    std::shared_ptr<ui::Image> mMask;
};
