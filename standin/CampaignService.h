#pragma once
// The agency back-end's campaign list, "<base>/agency/application/2957/campaigns/get-list", open to
// anyone (no login). By default three campaigns around the current day, their banners served by
// the picture service: one running that opens in the app's web view, one running that opens in the
// browser, and one that starts next week without an "open_in". Tests shape the body (any text) and
// the status; the server's fault switches give 500 pages, slow replies, broken bodies and dropped
// connections. Thread-safe.

#include "standin/Service.h"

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

class CampaignService : public Service {
public:
    static constexpr const char* ListPath = "/agency/application/2957/campaigns/get-list";

    explicit CampaignService(Server& server);

    // The default list; `base` is the server's address, for the banner pictures.
    static std::string defaultReply(std::string_view base);
    // The body of every reply; nullopt restores the default.
    void setReply(std::optional<std::string> body);
    // The status of every reply (200 by default).
    void setStatus(int status);
    void reset() override;

private:
    void answer(const httplib::Request& request, httplib::Response& response) const;

    Server& m_server;
    mutable std::mutex m_mutex;
    std::optional<std::string> m_reply;
    int m_status = 200;
};

} // namespace standin
