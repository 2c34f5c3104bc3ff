#pragma once
// A user name and password for HTTP Basic authentication, bound to the one server (host and port)
// that may ask for it. The loader sends it only in answer to that server's 401 challenge, never to
// another host and never after a redirect elsewhere. A plain value: copy it freely across threads.

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

class URLCredential {
public:
    URLCredential(std::string user, std::string password, std::string host, int port);

    // Binds the credential to the host and port of `url` (the scheme's default port when the URL
    // names none); nullopt when the URL has no host.
    static std::optional<URLCredential> forURL(std::string_view url, std::string user, std::string password);

    const std::string& user() const { return m_user; }
    const std::string& password() const { return m_password; }
    const std::string& host() const { return m_host; }
    int port() const { return m_port; }

    // True when `url` points at exactly this credential's host and port (host names compare
    // without regard to case).
    bool appliesTo(std::string_view url) const;

private:
    std::string m_user;
    std::string m_password;
    std::string m_host;
    int m_port = 0;
};

} // namespace foundation
