/*
 * Reduces the configured address to its origin by cutting the text after the authority; an empty
 * string stands for every refusal.
 */
#include "core/OperatorWebSite.h"

#include "platform/foundation/Bundle.h"

std::string OperatorWebSite::address()
{
    return originOf(foundation::Bundle::main().infoDictionary()["UserDefined"]["OperatorWebSiteURL"].stringValue());
}

std::string OperatorWebSite::originOf(std::string_view url)
{
    auto scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return {};
    std::string_view name = url.substr(0, scheme);
    // Compared as written: a scheme in capitals is refused.
    if (name != "http" && name != "https")
        return {};
    auto end = url.find_first_of("/?#", scheme + 3);
    std::string_view authority = url.substr(scheme + 3, end == std::string_view::npos ? url.npos : end - scheme - 3);
    if (authority.empty() || authority.find('@') != std::string_view::npos)
        return {};
    return std::string(url.substr(0, scheme + 3)) + std::string(authority);
}
