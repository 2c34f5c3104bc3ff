#pragma once
// The agency back-end's weather and destination services, both behind the header
// "Authorization: Basic <the app configuration's AgencyCredential>" (401 otherwise):
//   "<base>/agency/services/public/weather/now/<code>": {"ok":true,"weather":{"temperature":-3.5,
//       "symbol":"<base>/pictures/small.png?symbol=N"}} for any code, the same for the same code;
//   "<base>/agency/services/public/destination/<code>": {"ok":true,"destination":{"images":
//       {"main_phone","main_tablet"},"city":{"name_no","name_en"},"country":{"name_no","name_en"}}}
//       for the catalogue's airports, {"ok":false} for any other code.
// Codes are matched without regard to case. Tests shape one code's reply (any body text: nulls,
// temperatures as text, `ok` false, no JSON at all); the server's fault switches give 500 pages,
// slow replies, broken bodies, refused logins and dropped connections. Thread-safe.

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

class AgencyInfoService : public Service {
public:
    static constexpr const char* WeatherPath = "/agency/services/public/weather/now/";
    static constexpr const char* DestinationPath = "/agency/services/public/destination/";
    enum class Kind { Weather, Destination };

    explicit AgencyInfoService(Server& server);

    // The reply a code gets unless shaped; `base` is the server's address.
    static std::string defaultReply(Kind kind, std::string_view code, std::string_view base);
    // The body one code's requests get; nullopt restores the default.
    void setReply(Kind kind, std::string code, std::optional<std::string> body);
    void reset() override;

private:
    void answer(Kind kind, const httplib::Request& request, httplib::Response& response) const;

    Server& m_server;
    mutable std::mutex m_mutex;
    std::map<std::pair<Kind, std::string>, std::string> m_replies; // by upper-case code
};

} // namespace standin
