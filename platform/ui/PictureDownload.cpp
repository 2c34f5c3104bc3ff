/*
 * Fetches a picture with one blocking request and gives it back only when the status is 2xx and
 * the body decodes. Both entry points refuse an empty address, build an escaped request and hand
 * it to send(), which judges the reply. The outer expected carries failures; the inner optional is
 * empty when a conditional request found the picture unchanged.
 */
#include "platform/ui/PictureDownload.h"

#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/URLLoader.h"

namespace ui {

namespace {

constexpr long NotModified = 304;

std::unexpected<foundation::Error> failure(ImageDownloadErrorCode code, std::string text)
{
    return std::unexpected(foundation::Error{ImageDownloadErrorDomain, static_cast<long>(code), std::move(text)});
}

} // namespace

std::expected<PictureDownload::Picture, foundation::Error> PictureDownload::load(const std::string& url, double scale)
{
    if (url.empty())
        return failure(ImageDownloadErrorCode::BadURL, "no address");
    auto loaded = send(foundation::URLRequest(foundation::escapeURLString(url)), scale);
    if (!loaded)
        return std::unexpected(loaded.error());
    if (!*loaded) // a 304 to a request that asked for none
        return failure(ImageDownloadErrorCode::BadStatus, "HTTP status " + std::to_string(NotModified));
    return std::move(**loaded);
}

std::expected<std::optional<PictureDownload::Picture>, foundation::Error>
PictureDownload::loadIfModified(const std::string& url, const Validators& held, double scale)
{
    if (url.empty())
        return failure(ImageDownloadErrorCode::BadURL, "no address");
    foundation::URLRequest request(foundation::escapeURLString(url));
    // Each header goes out only when its validator is held, so with neither this is a plain
    // request.
    if (!held.entityTag.empty())
        request.setHeader("If-None-Match", held.entityTag);
    if (!held.lastModified.empty())
        request.setHeader("If-Modified-Since", held.lastModified);
    return send(request, scale);
}

std::expected<std::optional<PictureDownload::Picture>, foundation::Error>
PictureDownload::send(const foundation::URLRequest& request, double scale)
{
    auto loaded = foundation::URLLoader::sendSynchronousRequest(request);
    if (loaded.error)
        return std::unexpected(*loaded.error);
    // No response counts as status 0, which the 2xx test below rejects, so loaded.response is set
    // where the validators are read.
    long status = loaded.response ? loaded.response->statusCode() : 0;
    // Tested ahead of the range check, which would report the 304 as BadStatus; a 304 to a request
    // without either condition ends there.
    if (status == NotModified && (request.header("If-None-Match") || request.header("If-Modified-Since")))
        return std::nullopt;
    if (status < 200 || status >= 300)
        return failure(ImageDownloadErrorCode::BadStatus, "HTTP status " + std::to_string(status));
    auto image = Image::imageWithData(loaded.body, scale);
    if (!image)
        return failure(ImageDownloadErrorCode::NotAPicture, "the reply is no picture we can show");
    Validators validators{loaded.response->valueForHTTPHeaderField("ETag").value_or(""),
                          loaded.response->valueForHTTPHeaderField("Last-Modified").value_or("")};
    // The body is moved out last, since the decoding above still reads it.
    return Picture{std::move(image), std::move(loaded.body), std::move(validators)};
}

} // namespace ui
