#pragma once
// The operator's airport service: "/airportservice-1.0/service/<list>/xml/<language>/qxa" for the
// lists "statusmessage" (airport messages), "shop" (shops and restaurants) and "niceprice"
// (promotions), languages "no" and "en", behind HTTP Basic with the airport-service login of the
// app's configuration, asked for by a challenge (401) as the real service does.
//
// The default messages are made around the current hour: one in force, one that has ended, one
// that starts tomorrow and one without an end; fetches within the hour give the same list. Tests shape any list's body; the server's fault
// switches give 500 pages, slow replies, broken bodies, refused logins and dropped connections.
// Thread-safe.

#include "standin/Service.h"

#include <map>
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

class AirportListService : public Service {
public:
    static constexpr const char* PathPrefix = "/airportservice-1.0/service/";

    explicit AirportListService(Server& server);

    // "/airportservice-1.0/service/<list>/xml/<language>/qxa".
    static std::string path(std::string_view list, std::string_view language);
    // The default bodies, for the language "no" or "en".
    static std::string defaultMessages(std::string_view language);
    static constexpr int DefaultShopCount = 16;
    static std::string defaultShops(std::string_view language);
    // Promotion pictures are the stand-in's own: some as paths relative to its web site, some as
    // whole addresses on `baseURL`.
    static constexpr int DefaultPromotionCount = 6;
    static std::string defaultPromotions(std::string_view language, std::string_view baseURL);

    // The body of accepted requests for the list, in every language; nullopt restores the default.
    void setReply(std::string list, std::optional<std::string> body);
    void reset() override;

private:
    void answer(const httplib::Request& request, httplib::Response& response) const;

    Server& m_server;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string, std::less<>> m_replies;
};

} // namespace standin
