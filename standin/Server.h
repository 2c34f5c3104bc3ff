#pragma once
// The local stand-in of the outside services: a real HTTP server on 127.0.0.1 that answers every
// path the services register, records what it was asked, and shows the failures it is switched to.
// start() and stop() on one controlling thread; the accessors (faults, logins, services) from any
// thread while it runs. Requests are served on the server's own threads.

#include "standin/FaultSwitches.h"
#include "standin/RequestLog.h"
#include "standin/Service.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The HTTP library stays out of this header, which nearly every test includes: it costs seconds
// of compile time in each file, and only the stand-in's own sources use it.
namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace standin {

class Server {
public:
    enum class Method { Get, Post, Delete };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    Server();
    ~Server(); // stops
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Listens on 127.0.0.1 at `port`, or on a free port chosen by the system when 0. False when the
    // port cannot be had.
    bool start(int port = 0);
    void stop();
    int port() const { return m_port; }
    // "http://127.0.0.1:<port>", no trailing slash.
    std::string baseURL() const;

    FaultSwitches& faults() { return m_faults; }
    RequestLog& requestLog() { return m_requestLog; }
    // Requests under `pathPrefix` need HTTP Basic with this user and password (401 otherwise).
    void requireLogin(std::string pathPrefix, std::string user, std::string password);
    // The Authorization value of an HTTP Basic login ("Basic " and the Base64 of "user:password").
    static std::string basicAuthorization(std::string_view user, std::string_view password);
    // Whether the request carries the configured airport-service login (read at each request: the
    // configuration names the stand-in's own address, known only once it runs).
    static bool hasAirportServiceLogin(const httplib::Request& request);
    // Clears faults, logins, the request log and every service's shaping.
    void reset();

    template<class T>
    T& service()
    {
        for (auto& candidate : m_services) {
            if (auto* found = dynamic_cast<T*>(candidate.get()))
                return *found;
        }
        throw std::logic_error("stand-in service not registered");
    }

    // --- For services ---
    // Registers `handler` for exactly `path`; only before start() (services do it when made).
    void on(Method method, const std::string& path, Handler handler);
    // Registers `handler` for every path made of `prefix` and one more segment (no "/"), which the
    // handler finds in request.matches[1]; only before start().
    void onPrefix(Method method, const std::string& prefix, Handler handler);
    // Registers `handler` for every path the regular expression matches as a whole; its groups
    // are in request.matches[1...]. Routes are tried in the order registered; only before start().
    void onPattern(Method method, const std::string& pattern, Handler handler);
    // Waits `ms` unless the server stops first; false when it is stopping.
    bool sleepFor(int ms);

private:
    struct Login {
        std::string pathPrefix;
        std::string expectedAuthorization;
    };

    template<class T>
    void add()
    {
        m_services.push_back(std::make_unique<T>(*this));
    }
    void route(Method method, const std::string& pattern, Handler handler);
    void serve(const Handler& handler, const httplib::Request& request, httplib::Response& response);
    bool isAuthorized(const httplib::Request& request);

    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    int m_port = 0;
    FaultSwitches m_faults;
    RequestLog m_requestLog;
    std::vector<std::unique_ptr<Service>> m_services;

    std::mutex m_mutex;
    std::condition_variable m_stopCondition;
    bool m_stopping = false;
    std::vector<Login> m_logins;
};

} // namespace standin
