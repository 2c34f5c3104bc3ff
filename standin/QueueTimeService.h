#pragma once
// The operator's queue-time service, "<base>/queueservice-1.0/rest/queuetimes/detailed/qxa": a
// JSON object with `available` and `displayString`, behind HTTP Basic with the queue login of the
// app's configuration, asked for by a challenge (401) as the real service does. Tests shape the
// reply body (any text: nulls, other types, no JSON at all); the server's fault switches give 500
// pages, slow replies, broken bodies, refused logins and dropped connections. Thread-safe.

#include "standin/Service.h"

#include <mutex>
#include <optional>
#include <string>

namespace httplib {
struct Request;
struct Response;
}

namespace standin {

class Server;

class QueueTimeService : public Service {
public:
    static constexpr const char* Path = "/queueservice-1.0/rest/queuetimes/detailed/qxa";

    explicit QueueTimeService(Server& server);

    // {"available":true,"displayString":"4 min"}
    static std::string defaultReply();
    // The body of accepted requests; nullopt restores the default.
    void setReply(std::optional<std::string> body);
    void reset() override;

private:
    void answer(const httplib::Request& request, httplib::Response& response) const;

    mutable std::mutex m_mutex;
    std::optional<std::string> m_reply;
};

} // namespace standin
