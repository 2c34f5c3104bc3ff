#pragma once
// One picture fetched from the web, synchronously, for worker threads: only a 2xx reply whose body
// decodes as a picture within ui::Image's pixel cap counts, so callers that store what they get
// never keep an error page or an oversized picture; a picture held can be asked for again
// conditionally. Thread-safe; never on the main thread.

#include "platform/foundation/Error.h"
#include "platform/foundation/URLRequest.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

#include <expected>
#include <memory>
#include <optional>
#include <string>

namespace ui {

// Failures of a picture download itself (the URL layer's own failures come in URLErrorDomain).
inline constexpr const char* ImageDownloadErrorDomain = "ImageDownloadErrorDomain";
enum class ImageDownloadErrorCode : long {
    BadURL = 1,      // an empty address
    NotAPicture = 2, // the reply does not decode as a picture we may show
    BadStatus = 3,   // a reply outside 2xx (the text names the status)
};

class PictureDownload {
public:
    // What a reply said to tell its picture again: its ETag and Last-Modified fields (empty when
    // not sent).
    struct Validators {
        std::string entityTag;
        std::string lastModified;
        bool any() const { return !entityTag.empty() || !lastModified.empty(); }
    };
    struct Picture {
        std::shared_ptr<Image> image;
        foundation::Bytes bytes; // the body as it came, for storing
        Validators validators;
    };

    // The address is escaped as a typed URL text (PercentEscape.h) before it is sent.
    static std::expected<Picture, foundation::Error> load(const std::string& url, double scale = 1);
    // Asks again for a picture held with these validators: conditionally when there are any, so a
    // picture the server still has unchanged comes back as nullopt (304 Not Modified) without a body.
    static std::expected<std::optional<Picture>, foundation::Error> loadIfModified(const std::string& url,
                                                                                  const Validators& held,
                                                                                  double scale = 1);

private:
    static std::expected<std::optional<Picture>, foundation::Error> send(const foundation::URLRequest& request,
                                                                        double scale);
};

} // namespace ui
