#pragma once
// Pictures on the web, "<base>/pictures/...": a small PNG ("small.png", 60 × 40) and JPEG
// ("small.jpg", 40 × 30), a missing one ("missing.png", 404 with an HTML page), one missing with
// the server's stand-in picture ("placeholder.png", 404 with the small PNG), a page where a picture
// should be ("page.png", 200 with HTML), and a PNG whose header claims 100000 × 100000 pixels
// ("huge.png"), and two drawn PNGs of other proportions: "wide.png" (80 × 40) and "square.png"
// (50 × 50). With "?chunked=1" a reply comes in chunks without a length; any other query
// is ignored, so a test can make as many addresses of one picture as it needs. The fault switches
// apply per path, as everywhere. Stateless.

#include "standin/Service.h"

#include <string>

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

    explicit PictureService(Server& server);

    // The bytes served at the small pictures' paths and at the huge one's.
    static std::string smallPng();
    static std::string smallJpeg();
    static std::string hugePng();
    // A PNG of the size: two colour bands, top and bottom.
    static std::string drawnPng(int width, int height);
};

} // namespace standin
