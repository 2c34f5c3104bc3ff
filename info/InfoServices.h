#pragma once
// Where the information services live and how they are logged in to, from the configuration: the
// agency back-end's weather and destination services (its base address and HTTP Basic credential)
// and the operator's queue-time service (its services host and login). Credentials go only to
// their own service and never into an address or a log line. Any thread.

#include "core/BaseHTTPOperation.h"
#include "platform/foundation/URLCredential.h"

#include <optional>
#include <string>
#include <string_view>

class InfoServices {
public:
    // "<agency base>/services/public/weather/now/<code>"; empty when the base is not configured,
    // so the request fails as one without a URL.
    static std::string weatherURL(std::string_view code);
    // "<agency base>/services/public/destination/<code>"; empty as above.
    static std::string destinationURL(std::string_view code);
    // The agency requests' one header, Authorization "Basic <credential>"; none when no credential
    // is configured (the service then refuses the request).
    static BaseHTTPOperation::Fields agencyHeaderDictionary();

    // "<operator services host>/queueservice-1.0/rest/queuetimes/detailed/qxa"; empty when the
    // host is not configured.
    static std::string queueTimesURL();
    // The queue login, bound to the queue host; nullopt when it is not configured.
    static std::optional<foundation::URLCredential> queueCredential();

    // An airport value as one path segment: escaped, with "," (the joint of several codes) kept.
    static std::string pathSegment(std::string_view code);
};
