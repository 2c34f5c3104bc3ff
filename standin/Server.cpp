#include "standin/Server.h"

#include "standin/AgencyInfoService.h"
#include "standin/AirportListService.h"
#include "standin/CampaignService.h"
#include "standin/ControlService.h"
#include "standin/DawnpassService.h"
#include "standin/DutyFreeService.h"
#include "standin/EchoService.h"
#include "standin/FlightFeedService.h"
#include "standin/FlightInfoFeedService.h"
#include "standin/ImageryService.h"
#include "standin/MapService.h"
#include "standin/NameListService.h"
#include "standin/ParkingService.h"
#include "standin/PictureService.h"
#include "standin/PushService.h"
#include "standin/QueueFeedService.h"
#include "standin/QueueTimeService.h"
#include "standin/ShopCatalogueService.h"
#include "standin/WebcamService.h"
#include "standin/TravelService.h"

#include "platform/foundation/Bundle.h"
#include "standin/WebPagesService.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace standin {

namespace {

constexpr const char* Host = "127.0.0.1";

std::string base64(std::string_view text)
{
    std::string out(4 * ((text.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(written);
    return out;
}

RecordedRequest recorded(const httplib::Request& request)
{
    RecordedRequest entry{request.method, request.path, {}, {}, request.body};
    for (const auto& [key, value] : request.params)
        entry.params.emplace_back(key, value);
    for (const auto& [key, value] : request.headers)
        entry.headers.emplace_back(key, value);
    return entry;
}

void answerWithServerError(httplib::Response& response)
{
    response.status = 500;
    response.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                         "<error><code>500</code><message>Internal server error</message></error>\n",
                         "text/xml; charset=utf-8");
}

void answerWithLoginRequest(httplib::Response& response)
{
    response.status = 401;
    response.set_header("WWW-Authenticate", "Basic realm=\"stand-in\"");
    response.set_content("<html><body>401 Unauthorized</body></html>", "text/html");
}

// What a map server answers with status 200 when it cannot serve the request.
void answerWithErrorObject(httplib::Response& response)
{
    response.status = 200;
    response.set_content(R"({"error":{"code":500,"message":"Unable to complete operation.","details":[]}})",
                         "application/json; charset=utf-8");
}

std::uint32_t crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

void appendChunk(std::string& png, std::string_view type, std::string_view data)
{
    appendBigEndian(png, std::uint32_t(data.size()));
    std::string typed = std::string(type) + std::string(data);
    png += typed;
    appendBigEndian(png, crc32(typed));
}

// A well-formed PNG of a few dozen bytes whose header claims side × side RGBA pixels: decoding it
// would take gigabytes, so a client must refuse it from the header.
void answerWithOversizePicture(httplib::Response& response)
{
    std::string header;
    appendBigEndian(header, Fault::OversizePictureSide);
    appendBigEndian(header, Fault::OversizePictureSide);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, deflate, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", std::string_view("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
    appendChunk(png, "IEND", {});
    response.status = 200;
    response.set_content(png, "image/png");
}

// Headers go out, then the connection closes before the promised body: the client sees a
// connection lost mid-reply, the nearest a server gets to "the network went away".
void dropConnection(httplib::Response& response)
{
    response.set_content_provider(
        1024, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
}

} // namespace

Server::Server()
    : m_http(std::make_unique<httplib::Server>())
{
    // One request per connection: nothing lingers in keep-alive when the server stops.
    m_http->set_keep_alive_max_count(1);
    // A port another server listens on is refused, rather than shared with it as the library's
    // default port reuse would; a port left in TIME_WAIT can be had again at once.
    m_http->set_socket_options([](socket_t socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Counts the replies written, so a test can wait for a slow one to have come and gone.
    m_http->set_logger([this](const httplib::Request& request, const httplib::Response&) {
        m_requestLog.recordAnswer(request.path);
    });
    add<EchoService>();
    add<ControlService>();
    add<AgencyInfoService>();
    add<AirportListService>();
    add<CampaignService>();
    add<FlightFeedService>();
    add<FlightInfoFeedService>();
    add<MapService>();
    add<NameListService>();
    add<PictureService>();
    add<PushService>();
    add<QueueFeedService>();
    add<QueueTimeService>();
    add<WebcamService>();
    add<WebPagesService>();
    add<ShopCatalogueService>();
    add<DutyFreeService>();
    add<DawnpassService>();
    add<ImageryService>();
    add<ParkingService>();
    add<TravelService>();
}

Server::~Server()
{
    stop();
}

bool Server::start(int port)
{
    if (m_thread.joinable())
        return true;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = false;
    }
    m_port = port == 0 ? m_http->bind_to_any_port(Host) : (m_http->bind_to_port(Host, port) ? port : -1);
    if (m_port <= 0) {
        m_port = 0;
        return false;
    }
    // The socket already listens: connections made before the thread runs wait in its backlog.
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    // stop() only reaches a server that runs, so a start is complete once it does.
    for (int waited = 0; !m_http->is_running() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void Server::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stopCondition.notify_all();
    if (!m_thread.joinable())
        return;
    m_http->stop();
    m_thread.join();
}

std::string Server::baseURL() const
{
    return std::string("http://") + Host + ":" + std::to_string(m_port);
}

std::string Server::basicAuthorization(std::string_view user, std::string_view password)
{
    return "Basic " + base64(std::string(user) + ":" + std::string(password));
}

bool Server::hasAirportServiceLogin(const httplib::Request& request)
{
    const foundation::Value& configuration = foundation::Bundle::main().infoDictionary()["QXAConfiguration"];
    std::string user = configuration["AirportServiceUser"].stringValue();
    std::string password = configuration["AirportServicePassword"].stringValue();
    return !user.empty() && !password.empty() &&
           request.get_header_value("Authorization") == basicAuthorization(user, password);
}

void Server::requireLogin(std::string pathPrefix, std::string user, std::string password)
{
    std::lock_guard lock(m_mutex);
    m_logins.push_back({std::move(pathPrefix), basicAuthorization(user, password)});
}

void Server::reset()
{
    m_faults.clearAll();
    m_requestLog.clear();
    {
        std::lock_guard lock(m_mutex);
        m_logins.clear();
    }
    for (auto& service : m_services)
        service->reset();
}

namespace {

std::string escapedPattern(const std::string& path)
{
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(path, special, R"(\$&)");
}

} // namespace

void Server::on(Method method, const std::string& path, Handler handler)
{
    route(method, escapedPattern(path), std::move(handler));
}

void Server::onPrefix(Method method, const std::string& prefix, Handler handler)
{
    route(method, escapedPattern(prefix) + "([^/]+)", std::move(handler));
}

void Server::onPattern(Method method, const std::string& pattern, Handler handler)
{
    route(method, pattern, std::move(handler));
}

void Server::route(Method method, const std::string& pattern, Handler handler)
{
    auto routed = [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        serve(handler, request, response);
    };
    switch (method) {
    case Method::Get: m_http->Get(pattern, std::move(routed)); break;
    case Method::Post: m_http->Post(pattern, std::move(routed)); break;
    case Method::Delete: m_http->Delete(pattern, std::move(routed)); break;
    }
}

bool Server::sleepFor(int ms)
{
    std::unique_lock lock(m_mutex);
    return !m_stopCondition.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
}

namespace {

// A slow reply waits its delay, or less once its switch is off: a test holds a reply with a long
// delay and lets it go by clearing the fault. False when the server stops first.
bool waitOutDelay(Server& server, const std::string& path, int delayMs)
{
    constexpr int Slice = 20;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        if (!server.sleepFor(int(std::min<long long>(left, Slice))))
            return false;
        if (server.faults().forPath(path).delayMs == 0)
            break;
    }
    return true;
}

} // namespace

void Server::serve(const Handler& handler, const httplib::Request& request, httplib::Response& response)
{
    // The control path stays reachable whatever is switched on. The fault is read before the
    // request is logged, so a test that sees the request may switch faults for the next one.
    Fault fault = request.path.starts_with("/_control/") ? Fault{} : m_faults.forPath(request.path);
    m_requestLog.record(recorded(request));
    if (fault.offline)
        return dropConnection(response);
    if (fault.delayMs > 0 && !waitOutDelay(*this, request.path, fault.delayMs))
        return dropConnection(response);
    if (fault.refusedLogin || !isAuthorized(request))
        return answerWithLoginRequest(response);
    if (fault.serverError)
        return answerWithServerError(response);
    if (fault.errorObject)
        answerWithErrorObject(response);
    else if (fault.oversizePicture)
        answerWithOversizePicture(response);
    else
        handler(request, response);
    if (fault.malformedBody)
        response.body = "Service temporarily unavailable. Please try again later.";
    if (fault.truncatedBody)
        response.body.resize(response.body.size() / 2);
}

bool Server::isAuthorized(const httplib::Request& request)
{
    std::lock_guard lock(m_mutex);
    for (const auto& login : m_logins) {
        if (request.path.starts_with(login.pathPrefix) && request.get_header_value("Authorization") != login.expectedAuthorization)
            return false;
    }
    return true;
}

} // namespace standin
