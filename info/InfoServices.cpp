/*
 * Builds the services' addresses and logins from configuration looked up on each call. A missing
 * setting yields an empty address, no header or no credential instead of a partial one, so callers
 * can tell that a service is not configured. Both agency addresses share one helper, which adds
 * the airport value as an escaped path segment.
 */
#include "info/InfoServices.h"

#include "core/AppSetup.h"
#include "core/FeedConfiguration.h"
#include "platform/foundation/PercentEscape.h"

namespace {

constexpr std::string_view QueueTimesPath = "/queueservice-1.0/rest/queuetimes/detailed/qxa";

// The path must bring its own slashes at both ends, as base, path and code are joined with nothing
// between them.
std::string agencyService(std::string_view path, std::string_view code)
{
    std::optional<std::string> base = AppSetup::sharedInstance().mirvelReachURL();
    if (!base || base->empty())
        return {};
    return *base + std::string(path) + InfoServices::pathSegment(code);
}

} // namespace

// Escapes the whole value first and then turns each "%2C" back into a comma: "OSL,BGO" becomes
// "OSL%2CBGO" and then "OSL,BGO" again.
std::string InfoServices::pathSegment(std::string_view code)
{
    std::string escaped = foundation::escapeQueryComponent(code);
    std::string segment;
    segment.reserve(escaped.size());
    for (std::size_t at = 0; at < escaped.size(); ++at) {
        if (escaped.compare(at, 3, "%2C") == 0) {
            segment += ',';
            // Two here and one from the loop step over the three characters of the escape.
            at += 2;
        } else {
            segment += escaped[at];
        }
    }
    return segment;
}

std::string InfoServices::weatherURL(std::string_view code)
{
    return agencyService("/services/public/weather/now/", code);
}

std::string InfoServices::destinationURL(std::string_view code)
{
    return agencyService("/services/public/destination/", code);
}

BaseHTTPOperation::Fields InfoServices::agencyHeaderDictionary()
{
    std::string credential = FeedConfiguration::value("AgencyCredential");
    // An empty credential would otherwise send a bare "Basic " header.
    if (credential.empty())
        return {};
    return {{"Authorization", "Basic " + credential}};
}

std::string InfoServices::queueTimesURL()
{
    std::string host = FeedConfiguration::servicesHost();
    return host.empty() ? std::string() : host + std::string(QueueTimesPath);
}

std::optional<foundation::URLCredential> InfoServices::queueCredential()
{
    std::string user = FeedConfiguration::value("QueueServiceUser");
    std::string password = FeedConfiguration::value("QueueServicePassword");
    std::string url = queueTimesURL();
    // The address is needed as well as the login, because the credential is made for that address.
    if (user.empty() || password.empty() || url.empty())
        return std::nullopt;
    return foundation::URLCredential::forURL(url, std::move(user), std::move(password));
}
