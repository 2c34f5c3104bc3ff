#pragma once
// The push subscription service: "<base>/push/subscribe" (POST, a JSON object) and
// "<base>/push/unsubscribe" (DELETE, the same identity in the query), both behind HTTP Basic with
// the credential of the app's configuration. Replies are JSON objects whose `statusCode` is the
// verdict: 201 for a new subscription, 200 for a replaced one or an unsubscription (known or not),
// 400 for a request lacking a field, 401 for a wrong credential. A subscription is known by
// installation, flight number, direction and day; tests read what the service holds.
// Tests shape it: refuse one endpoint (HTTP 200, `statusCode` 400, nothing changed), or answer
// accepted requests with another HTTP status; the server's fault switches give 500 pages, slow
// replies, bodies that are not JSON and dropped connections. Thread-safe.

#include "standin/Service.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}

namespace standin {

class Server;

struct PushSubscription {
    std::string applicationIdentifier;
    std::string flightId;
    std::string direction;
    std::string schedule; // "yyyy-MM-dd"
    std::string pushServiceToken;
    std::string language;
    std::optional<std::string> gracePeriod;
};

class PushService : public Service {
public:
    static constexpr const char* SubscribePath = "/push/subscribe";
    static constexpr const char* UnsubscribePath = "/push/unsubscribe";
    enum class Endpoint { Subscribe, Unsubscribe };

    explicit PushService(Server& server);

    // In the order first subscribed.
    std::vector<PushSubscription> subscriptions() const;

    void setRefusing(Endpoint endpoint, bool refusing);
    // The HTTP status line of accepted replies; nullopt: the same as their `statusCode`.
    void setAcceptedHttpStatus(std::optional<int> status);
    void reset() override;

private:
    void subscribe(const httplib::Request& request, httplib::Response& response);
    void unsubscribe(const httplib::Request& request, httplib::Response& response);
    struct Verdict {
        int httpStatus;
        int statusCode;
        std::string message;
    };
    // The verdict on a request stopped before its fields are read (wrong credential, refusing).
    std::optional<Verdict> gate(const httplib::Request& request, Endpoint endpoint) const;
    // The verdict of the service, with the shaped status line for accepted requests.
    void answer(httplib::Response& response, int statusCode, const std::string& message) const;
    static void send(httplib::Response& response, const Verdict& verdict);

    mutable std::mutex m_mutex;
    std::vector<PushSubscription> m_subscriptions;
    bool m_refusing[2] = {false, false};
    std::optional<int> m_acceptedHttpStatus;
};

} // namespace standin
