#pragma once
// One HTTP request to send: URL, method, header fields, body, time-out and an optional credential.
// A plain value, built on one thread and handed (copied) to the loader.

#include "platform/foundation/URLCredential.h"
#include "platform/foundation/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace foundation {

// Whether a load follows a redirect, or hands the redirect reply over as the final reply.
enum class RedirectPolicy { Follow, Refuse };

class URLRequest {
public:
    // Seconds the whole exchange may take before it fails as timed out.
    static constexpr double DefaultTimeoutInterval = 60;
    // Bytes of reply body accepted by default: more than any reply of the system needs, little
    // enough that a broken or hostile server cannot fill the memory.
    static constexpr std::size_t DefaultMaximumResponseSize = 32 * 1024 * 1024;

    URLRequest() = default;
    // `url` must already be escaped (see PercentEscape.h).
    explicit URLRequest(std::string url, double timeoutInterval = DefaultTimeoutInterval);

    const std::string& url() const { return m_url; }
    void setURL(std::string url) { m_url = std::move(url); }

    // "GET" (the default), "POST", "DELETE"...
    const std::string& httpMethod() const { return m_method; }
    void setHTTPMethod(std::string method) { m_method = std::move(method); }

    // Header fields; names compare without regard to case. setHeader replaces every earlier value
    // of the field, addHeader appends to it (joined by ", " when sent).
    void setHeader(std::string_view field, std::string value);
    void addHeader(std::string_view field, std::string_view value);
    std::optional<std::string> header(std::string_view field) const;
    const std::vector<std::pair<std::string, std::string>>& headers() const { return m_headers; }

    const Bytes& httpBody() const { return m_body; }
    void setHTTPBody(Bytes body) { m_body = std::move(body); }

    double timeoutInterval() const { return m_timeoutInterval; }
    void setTimeoutInterval(double seconds) { m_timeoutInterval = seconds; }

    // The largest reply body the load accepts (as delivered, after any content decoding); a larger
    // one, announced or arriving, fails the load with URLErrorCode::ResponseTooLarge.
    std::size_t maximumResponseSize() const { return m_maximumResponseSize; }
    void setMaximumResponseSize(std::size_t bytes) { m_maximumResponseSize = bytes; }

    // The answer to a Basic challenge from the credential's own server (see URLCredential.h).
    const std::optional<URLCredential>& credential() const { return m_credential; }
    void setCredential(std::optional<URLCredential> credential) { m_credential = std::move(credential); }

    // Follow (the default) or Refuse: a service that must answer from its own address refuses.
    RedirectPolicy redirectPolicy() const { return m_redirectPolicy; }
    void setRedirectPolicy(RedirectPolicy policy) { m_redirectPolicy = policy; }

private:
    std::string m_url;
    std::string m_method = "GET";
    std::vector<std::pair<std::string, std::string>> m_headers;
    Bytes m_body;
    double m_timeoutInterval = DefaultTimeoutInterval;
    std::size_t m_maximumResponseSize = DefaultMaximumResponseSize;
    std::optional<URLCredential> m_credential;
    RedirectPolicy m_redirectPolicy = RedirectPolicy::Follow;
};

} // namespace foundation
