/*
 * Binds a login to one host and port and decides whether a URL points there. forURL and appliesTo
 * take both parts from the same libcurl parse, so a default port and a written one compare equal.
 */
#include "platform/foundation/URLCredential.h"

#include "platform/foundation/AsciiCase.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace foundation {

namespace {

struct HostAndPort {
    std::string host;
    int port = 0;
};

std::optional<HostAndPort> hostAndPort(std::string_view url)
{
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    // With no flags set, libcurl wants a scheme, so a bare host name ends in nullopt.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    char* host = nullptr;
    char* port = nullptr;
    std::optional<HostAndPort> result;
    if (curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK
        && curl_url_get(handle.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        result = HostAndPort{host, std::atoi(port)};
    }
    curl_free(host);
    curl_free(port);
    return result;
}

} // namespace

URLCredential::URLCredential(std::string user, std::string password, std::string host, int port)
    : m_user(std::move(user))
    , m_password(std::move(password))
    , m_host(std::move(host))
    , m_port(port)
{
}

std::optional<URLCredential> URLCredential::forURL(std::string_view url, std::string user, std::string password)
{
    auto server = hostAndPort(url);
    if (!server || server->host.empty())
        return std::nullopt;
    return URLCredential(std::move(user), std::move(password), std::move(server->host), server->port);
}

bool URLCredential::appliesTo(std::string_view url) const
{
    auto server = hostAndPort(url);
    // A login bound through an https URL without a port holds 443, so it does not match the same
    // host over http on its default port 80.
    return server && server->port == m_port && equalsIgnoringASCIICase(server->host, m_host);
}

} // namespace foundation
