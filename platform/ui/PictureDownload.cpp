#include "platform/ui/PictureDownload.h"

#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/URLLoader.h"

namespace ui {

namespace {

std::unexpected<foundation::Error> failure(ImageDownloadErrorCode code, std::string text)
{
    return std::unexpected(foundation::Error{ImageDownloadErrorDomain, static_cast<long>(code), std::move(text)});
}

} // namespace

std::expected<PictureDownload::Picture, foundation::Error> PictureDownload::load(const std::string& url, double scale)
{
    if (url.empty())
        return failure(ImageDownloadErrorCode::BadURL, "no address");
    auto loaded = foundation::URLLoader::sendSynchronousRequest(foundation::URLRequest(foundation::escapeURLString(url)));
    if (loaded.error)
        return std::unexpected(*loaded.error);
    long status = loaded.response ? loaded.response->statusCode() : 0;
    if (status < 200 || status >= 300)
        return failure(ImageDownloadErrorCode::BadStatus, "HTTP status " + std::to_string(status));
    auto image = Image::imageWithData(loaded.body, scale);
    if (!image)
        return failure(ImageDownloadErrorCode::NotAPicture, "the reply is no picture we can show");
    return Picture{std::move(image), std::move(loaded.body)};
}

} // namespace ui
