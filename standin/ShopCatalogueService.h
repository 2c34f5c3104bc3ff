#pragma once
// The operator's shop catalogue as JSON: "/airportservice-1.0/service/shop/json/<no|en>/qxa",
// {"shoplist": {"shop": [...]}} with one shop per map place that has a details id (the map
// stand-in's INFOID_ values; the arrival area's as digit strings), behind HTTP Basic with the
// airport-service login of the app's configuration, asked for by a challenge (401).
// Shops carry HTML descriptions (one with a script, a picture from a foreign host and a link),
// phones written in groups, opening hours (one shop has none) and product pictures on the
// stand-in's picture paths (one of them missing).
// Shaping: a body of its own, or the next N answered requests failing (a dropped connection or a
// status); the server's fault switches apply as everywhere. Remote control:
//   POST <base>/_control/shopCatalogue  body {"failNext": N, "status": 404}  (status left out:
//        the connections are dropped)
// Thread-safe.

#include "standin/Service.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
}

namespace standin {

class Server;

class ShopCatalogueService : public Service {
public:
    static constexpr const char* PathPrefix = "/airportservice-1.0/service/shop/json/";
    static constexpr const char* ControlPath = "/_control/shopCatalogue";
    // The shop whose description holds a script, a foreign picture and a link; the shop without
    // opening hours; the shop with three product pictures; the shop whose one picture is missing.
    static constexpr int HostileDescriptionShop = 105;
    static constexpr int ShopWithoutHours = 107;
    static constexpr int ShopWithThreePictures = 102;
    static constexpr int ShopWithMissingPicture = 112;

    explicit ShopCatalogueService(Server& server);

    // "/airportservice-1.0/service/shop/json/<language>/qxa".
    static std::string path(std::string_view language);
    // The catalogue in "no" or "en".
    static nlohmann::json defaultCatalogue(std::string_view language);

    // The body of answered requests in both languages; nullopt restores the catalogue.
    void setReply(std::optional<std::string> body);
    // The next `count` requests carrying the login fail: dropped when `status` is 0, else answered
    // with that status and an HTML page.
    void failNext(int count, int status = 0);
    void reset() override;

private:
    void answer(const httplib::Request& request, httplib::Response& response);

    std::mutex m_mutex;
    std::optional<std::string> m_reply;
    int m_failures = 0;
    int m_failureStatus = 0;
};

} // namespace standin
