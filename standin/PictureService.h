#pragma once
// Pictures on the web, "<base>/pictures/...": a small PNG ("small.png", 60 × 40) and JPEG
// ("small.jpg", 40 × 30), a missing one ("missing.png", 404 with an HTML page), one missing with
// the server's stand-in picture ("placeholder.png", 404 with the small PNG), a page where a picture
// should be ("page.png", 200 with HTML), and a PNG whose header claims 100000 × 100000 pixels
// ("huge.png"), and two drawn PNGs of other proportions: "wide.png" (80 × 40) and "square.png"
// (50 × 50). With "?chunked=1" a reply comes in chunks without a length; any other query
// is ignored, so a test can make as many addresses of one picture as it needs. The fault switches
// apply per path, as everywhere. A picture (a 2xx reply) carries an ETag (from its bytes) and a
// Last-Modified, and a request naming them (If-None-Match, else If-Modified-Since) is answered 304
// Not Modified without a body. A test may change a picture on the server; a change moves its
// Last-Modified a second on. Thread-safe.

#include "standin/Service.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace httplib {
struct Request;
struct Response;
}

namespace standin {

class Server;

class PictureService : public Service {
public:
    static constexpr const char* SmallPngPath = "/pictures/small.png";
    static constexpr const char* SmallJpegPath = "/pictures/small.jpg";
    static constexpr const char* MissingPath = "/pictures/missing.png";
    static constexpr const char* PlaceholderPath = "/pictures/placeholder.png";
    static constexpr const char* PagePath = "/pictures/page.png";
    static constexpr const char* HugePngPath = "/pictures/huge.png";
    static constexpr const char* WidePngPath = "/pictures/wide.png";
    static constexpr const char* SquarePngPath = "/pictures/square.png";

    // The Last-Modified of the built-in pictures.
    static constexpr const char* BuiltInLastModified = "Mon, 01 Jun 2026 08:00:00 GMT";

    explicit PictureService(Server& server);

    // From now on the path serves `body` (status 200, the path's content type) as a changed picture;
    // nullopt serves the built-in one again.
    void replacePicture(const std::string& path, std::optional<std::string> body);
    void reset() override;

    // The bytes served at the small pictures' paths and at the huge one's.
    static std::string smallPng();
    static std::string smallJpeg();
    static std::string hugePng();
    // A PNG of the size: two colour bands, top and bottom.
    static std::string drawnPng(int width, int height);
    // The ETag sent with these bytes.
    static std::string entityTag(const std::string& body);

private:
    struct Served {
        int status;
        std::string body;
        std::string lastModified;
    };

    void answer(const std::string& path, const Served& builtIn, const char* type, const httplib::Request& request,
                httplib::Response& response) const;

    mutable std::mutex m_mutex;
    std::map<std::string, Served> m_replaced;
    int m_changes = 0;
};

} // namespace standin
