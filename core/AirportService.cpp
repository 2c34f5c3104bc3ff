/*
 * Builds requests for the service's XML lists. listRequest() joins the address from listURL() with
 * the login from credential(), and both read the configured host on every call.
 */
#include "core/AirportService.h"

#include "core/FeedConfiguration.h"
#include "core/URLRequestAdditions.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/PercentEscape.h"

std::string AirportService::listURL(std::string_view list)
{
    std::string host = FeedConfiguration::servicesHost();
    if (host.empty())
        return {};
    std::string language = foundation::escapeQueryComponent(foundation::localizedString("shops.prefix"));
    return host + "/airportservice-1.0/service/" + foundation::escapeQueryComponent(list) + "/xml/" + language +
           "/qxa";
}

std::optional<foundation::URLCredential> AirportService::credential()
{
    std::string user = FeedConfiguration::value("AirportServiceUser");
    std::string password = FeedConfiguration::value("AirportServicePassword");
    std::string host = FeedConfiguration::servicesHost();
    // All three values are needed: a user without a password gives no login, and listRequest()
    // then passes on nullopt.
    if (user.empty() || password.empty() || host.empty())
        return std::nullopt;
    return foundation::URLCredential::forURL(host + "/", std::move(user), std::move(password));
}

foundation::URLRequest AirportService::listRequest(std::string_view list)
{
    // With no host configured, the request is still returned, with an empty URL.
    foundation::URLRequest request(listURL(list));
    addUserAgentForPOST(request, false);
    request.setCredential(credential());
    return request;
}
