#include "core/AirportService.h"

#include "core/URLRequestAdditions.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/PercentEscape.h"

namespace {

std::string configured(std::string_view key)
{
    return foundation::Bundle::main().infoDictionary()["QXAConfiguration"][key].stringValue();
}

std::string servicesHost()
{
    std::string host = configured("OperatorServicesHost");
    while (host.ends_with('/'))
        host.pop_back();
    return host;
}

} // namespace

std::string AirportService::listURL(std::string_view list)
{
    std::string host = servicesHost();
    if (host.empty())
        return {};
    std::string language = foundation::escapeQueryComponent(foundation::localizedString("shops.prefix"));
    return host + "/airportservice-1.0/service/" + foundation::escapeQueryComponent(list) + "/xml/" + language +
           "/qxa";
}

std::optional<foundation::URLCredential> AirportService::credential()
{
    std::string user = configured("AirportServiceUser");
    std::string password = configured("AirportServicePassword");
    std::string host = servicesHost();
    if (user.empty() || password.empty() || host.empty())
        return std::nullopt;
    return foundation::URLCredential::forURL(host + "/", std::move(user), std::move(password));
}

foundation::URLRequest AirportService::listRequest(std::string_view list)
{
    foundation::URLRequest request(listURL(list));
    addUserAgentForPOST(request, false);
    request.setCredential(credential());
    return request;
}
