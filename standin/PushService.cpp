/*
 * Answers the two push endpoints and keeps the subscriptions in a list in memory. Both handlers
 * take the same path: gate() checks the login and the refusal switch, the handler checks the
 * fields, changes the list under m_mutex, and answer() picks the HTTP status before send() writes
 * the JSON. gate() and answer() lock m_mutex themselves and it is not recursive, so a handler must
 * have released it before calling either.
 */
#include "standin/PushService.h"

#include "standin/Server.h"

#include "platform/foundation/Bundle.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>

namespace standin {

namespace {

// Every field that names the subscription; subscriptions also carry the token and the language.
constexpr const char* IdentityFields[] = {"operatingSystem", "iata", "applicationName", "applicationIdentifier",
                                          "flightId", "direction", "schedule"};

// The configured credential is the already encoded part after "Basic ", compared as it stands. A
// missing or empty one refuses every request.
bool isAuthorized(const httplib::Request& request)
{
    // The same configuration the app reads, so the credential is written in one place only.
    const std::string* credential =
        foundation::Bundle::main().infoDictionary().valueForKeyPath("QXAConfiguration.PushServiceCredential").string();
    return credential && !credential->empty() && request.get_header_value("Authorization") == "Basic " + *credential;
}

bool isDay(const std::string& text)
{
    // Compiled once, on first use. regex_match must cover the whole text, but only the shape
    // counts: "2026-99-99" passes and "2026-6-1" does not.
    static const std::regex day(R"(\d{4}-\d{2}-\d{2})");
    return std::regex_match(text, day);
}

// Token, language and grace period stay out of the comparison, so subscribing again with a new
// token updates the held entry instead of adding a second one.
bool sameSubscription(const PushSubscription& a, const PushSubscription& b)
{
    return a.applicationIdentifier == b.applicationIdentifier && a.flightId == b.flightId &&
           a.direction == b.direction && a.schedule == b.schedule;
}

} // namespace

PushService::PushService(Server& server)
{
    // The handlers capture `this`, so the service must stay in place for as long as the server can
    // call them.
    server.on(Server::Method::Post, SubscribePath,
              [this](const httplib::Request& request, httplib::Response& response) { subscribe(request, response); });
    server.on(Server::Method::Delete, UnsubscribePath,
              [this](const httplib::Request& request, httplib::Response& response) { unsubscribe(request, response); });
}

std::vector<PushSubscription> PushService::subscriptions() const
{
    std::lock_guard lock(m_mutex);
    return m_subscriptions;
}

void PushService::setRefusing(Endpoint endpoint, bool refusing)
{
    std::lock_guard lock(m_mutex);
    // The enum value is the index: Subscribe is 0 and Unsubscribe is 1, matching the array's two
    // elements.
    m_refusing[int(endpoint)] = refusing;
}

void PushService::setAcceptedHttpStatus(std::optional<int> status)
{
    std::lock_guard lock(m_mutex);
    m_acceptedHttpStatus = status;
}

void PushService::reset()
{
    std::lock_guard lock(m_mutex);
    m_subscriptions.clear();
    m_refusing[0] = m_refusing[1] = false;
    m_acceptedHttpStatus.reset();
}

std::optional<PushService::Verdict> PushService::gate(const httplib::Request& request, Endpoint endpoint) const
{
    // The login is checked first, so a wrong credential gets 401 even while the endpoint is
    // refusing.
    if (!isAuthorized(request))
        return Verdict{401, 401, "unauthorized"};
    std::lock_guard lock(m_mutex);
    // A refusal is the service's verdict, not HTTP's: it comes with a 200 status line.
    if (m_refusing[int(endpoint)])
        return Verdict{200, 400, "refused"};
    return std::nullopt;
}

void PushService::answer(httplib::Response& response, int statusCode, const std::string& message) const
{
    std::optional<int> httpStatus;
    // Only accepted verdicts take the shaped status. With 503 set, a new subscription goes out as
    // HTTP 503 with `statusCode` 201, while a 400 keeps its own status line.
    if (statusCode == 200 || statusCode == 201) {
        std::lock_guard lock(m_mutex);
        httpStatus = m_acceptedHttpStatus;
    }
    send(response, {httpStatus.value_or(statusCode), statusCode, message});
}

void PushService::send(httplib::Response& response, const Verdict& verdict)
{
    response.status = verdict.httpStatus;
    response.set_content(nlohmann::json{{"statusCode", verdict.statusCode}, {"message", verdict.message}}.dump(),
                         "application/json");
}

void PushService::subscribe(const httplib::Request& request, httplib::Response& response)
{
    // An early verdict goes straight to send(), because answer() would turn the refusal's 200
    // status line into 400.
    if (auto early = gate(request, Endpoint::Subscribe))
        return send(response, *early);
    // With exceptions off, malformed JSON gives a discarded value, which is no object either, so
    // it gets the same 400 as an array or a number.
    auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object())
        return answer(response, 400, "the body is not a JSON object");
    // Gives nullopt for an absent field and for one that is not a string, so a numeric flightId is
    // reported as missing. An empty string counts as present.
    auto text = [&](const char* field) -> std::optional<std::string> {
        auto found = body.find(field);
        return found != body.end() && found->is_string() ? std::optional(found->get<std::string>()) : std::nullopt;
    };
    for (const char* field : IdentityFields)
        if (!text(field))
            return answer(response, 400, std::string("missing ") + field);
    for (const char* field : {"pushServiceToken", "language"})
        if (!text(field))
            return answer(response, 400, std::string("missing ") + field);
    if (!isDay(*text("schedule")))
        return answer(response, 400, "schedule is not yyyy-MM-dd");

    // Dereferencing relies on the two loops above having found these fields. gracePeriod is
    // optional and is passed on as nullopt when absent.
    PushSubscription subscription{*text("applicationIdentifier"), *text("flightId"), *text("direction"),
                                  *text("schedule"), *text("pushServiceToken"), *text("language"), text("gracePeriod")};
    bool replaced = false;
    {
        // Search and change share one lock, so two equal requests at once cannot both append. The
        // block ends before answer() locks again.
        std::lock_guard lock(m_mutex);
        auto known = std::find_if(m_subscriptions.begin(), m_subscriptions.end(),
                                  [&](const PushSubscription& held) { return sameSubscription(held, subscription); });
        replaced = known != m_subscriptions.end();
        // Overwriting in place keeps the entry's position, and with it the order of first
        // subscription.
        if (replaced)
            *known = std::move(subscription);
        else
            m_subscriptions.push_back(std::move(subscription));
    }
    answer(response, replaced ? 200 : 201, replaced ? "subscription updated" : "subscription created");
}

void PushService::unsubscribe(const httplib::Request& request, httplib::Response& response)
{
    if (auto early = gate(request, Endpoint::Unsubscribe))
        return send(response, *early);
    // Only presence is checked here: an empty parameter passes, and so does a schedule of another
    // shape, which simply matches nothing held.
    for (const char* field : IdentityFields)
        if (!request.has_param(field))
            return answer(response, 400, std::string("missing ") + field);
    // The last three members stay empty because sameSubscription() does not look at them.
    PushSubscription gone{request.get_param_value("applicationIdentifier"), request.get_param_value("flightId"),
                          request.get_param_value("direction"), request.get_param_value("schedule"), {}, {}, {}};
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_subscriptions, [&](const PushSubscription& held) { return sameSubscription(held, gone); });
    }
    answer(response, 200, "subscription removed");
}

} // namespace standin
