#pragma once
// The early-booking site and the magazine covers: "<base>/dawnpass/" answers a small HTML page
// that echoes each query key and value it was asked with (escaped), so a test or a walk sees the
// link the app opened; "<base>/pictures/kvadra-cover-phone.png" (300 × 400) and
// "<base>/pictures/kvadra-cover-tablet.png" (600 × 800) are drawn magazine covers. The fault
// switches apply per path, as everywhere. Stateless.

#include "standin/Service.h"

#include <string>

namespace standin {

class Server;

class DawnpassService : public Service {
public:
    static constexpr const char* SitePath = "/dawnpass/";
    static constexpr const char* PhoneCoverPath = "/pictures/kvadra-cover-phone.png";
    static constexpr const char* TabletCoverPath = "/pictures/kvadra-cover-tablet.png";

    explicit DawnpassService(Server& server);

    // The PNG bytes of a cover `width` × `height` pixels.
    static std::string cover(int width, int height);
};

} // namespace standin
