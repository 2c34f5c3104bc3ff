#pragma once
// The address of the operator's web site that catalogue picture paths are put on: scheme, host and
// port of the configured "OperatorWebSiteURL", whatever path it names.
// Stateless; reads the main bundle's configuration, so call it where the bundle may be read.

#include <string>
#include <string_view>

class OperatorWebSite {
public:
    // The configured site's origin with no trailing slash; empty when none is configured.
    static std::string address();
    // Scheme, host and port of an absolute http(s) address; empty for anything else, or when it
    // carries a login (which has no place in a picture address).
    static std::string originOf(std::string_view url);
};
