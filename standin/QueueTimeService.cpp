/*
 * Answers the queue-time GET with a JSON text, after checking the login against the configuration.
 * A body set through setReply() is sent unparsed, whatever it holds; otherwise defaultReply() is
 * sent. Handler and setters share the body under m_mutex.
 */
#include "standin/QueueTimeService.h"

#include "standin/Server.h"

#include "platform/foundation/Bundle.h"

#include <httplib.h>

namespace standin {

namespace {

// Read at each request: the configuration names the stand-in's own address, known only once it runs.
bool isAuthorized(const httplib::Request& request)
{
    const foundation::Value& configuration = foundation::Bundle::main().infoDictionary()["QXAConfiguration"];
    std::string user = configuration["QueueServiceUser"].stringValue();
    std::string password = configuration["QueueServicePassword"].stringValue();
    // An empty configured user or password refuses every request, so a blank login never matches a
    // blank configuration.
    return !user.empty() && !password.empty() &&
           request.get_header_value("Authorization") == Server::basicAuthorization(user, password);
}

} // namespace

QueueTimeService::QueueTimeService(Server& server)
{
    server.on(Server::Method::Get, Path,
              [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); });
}

std::string QueueTimeService::defaultReply()
{
    return R"({"available":true,"displayString":"4 min"})";
}

void QueueTimeService::setReply(std::optional<std::string> body)
{
    std::lock_guard lock(m_mutex);
    m_reply = std::move(body);
}

void QueueTimeService::reset()
{
    // setReply() takes the lock, so it must not be held here.
    setReply(std::nullopt);
}

void QueueTimeService::answer(const httplib::Request& request, httplib::Response& response) const
{
    if (!isAuthorized(request)) {
        response.status = 401;
        // This header makes the 401 a Basic challenge, which clients that wait to be asked need
        // before they send the login.
        response.set_header("WWW-Authenticate", "Basic realm=\"queueservice\"");
        response.set_content("<html><body>401 Unauthorized</body></html>", "text/html");
        return;
    }
    std::lock_guard lock(m_mutex);
    // Only nullopt selects the default; an empty string set as the body is sent as an empty body.
    response.set_content(m_reply.value_or(defaultReply()), "application/json");
}

} // namespace standin
