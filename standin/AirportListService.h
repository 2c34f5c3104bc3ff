#pragma once
// The operator's airport service: "/airportservice-1.0/service/<list>/xml/<language>/qxa" for the
// lists "statusmessage" (airport messages), "shop" (shops and restaurants) and "niceprice"
// (promotions), languages "no" and "en", behind HTTP Basic with the airport-service login of the
// app's configuration, asked for by a challenge (401) as the real service does.
//
// The default messages are made around the hour of the first fetch: one in force, one that has
// ended, one that starts tomorrow and one without an end. Every later fetch gives the same list until
// reset(), as the real list stays put between its editors' changes: a run crossing the hour sees no
// new message. Tests shape any list's body; the server's fault switches give 500 pages, slow
// replies, broken bodies, refused logins and dropped connections.
// Thread-safe.

#include "standin/Service.h"

#include "platform/foundation/Date.h"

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
    // The default bodies, for the language "no" or "en"; the messages' dates around `anchor`.
    static std::string defaultMessages(std::string_view language, foundation::Date anchor);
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
    // The hour the default messages are made around: that of the first fetch since made or reset.
    foundation::Date messagesAnchor() const;

    Server& m_server;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string, std::less<>> m_replies;
    mutable std::optional<foundation::Date> m_messagesAnchor;
};

} // namespace standin
