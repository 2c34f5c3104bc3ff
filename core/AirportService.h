#pragma once
// The operator's airport service: its XML lists ("statusmessage", "shop", "niceprice") in the
// content language of the string tables, behind one login. The login is bound to the configured
// services host: the loader offers it only in answer to that host's own challenge, never in an
// address or a log line. Any thread.

#include "platform/foundation/URLCredential.h"
#include "platform/foundation/URLRequest.h"

#include <optional>
#include <string>
#include <string_view>

class AirportService {
public:
    // "<services host>/airportservice-1.0/service/<list>/xml/<language>/qxa", the language being
    // the localized "shops.prefix" as one path segment; empty when no host is configured.
    static std::string listURL(std::string_view list);
    // The airport-service login for the services host; nullopt when it is not configured.
    static std::optional<foundation::URLCredential> credential();
    // A GET of the list with the program's User-Agent and the login (see above).
    static foundation::URLRequest listRequest(std::string_view list);
};
