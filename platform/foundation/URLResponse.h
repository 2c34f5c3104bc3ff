#pragma once
// The status line and header fields of a completed HTTP reply (the body travels separately).
// A plain value: copy it freely across threads.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace foundation {

class URLResponse {
public:
    URLResponse(std::string url, long statusCode, std::vector<std::pair<std::string, std::string>> headers);

    // The URL that answered, after any redirect.
    const std::string& url() const { return m_url; }
    long statusCode() const { return m_statusCode; }

    // The field's value (repeated fields joined by ", "), nullopt when absent; any case of the name.
    std::optional<std::string> valueForHTTPHeaderField(std::string_view field) const;
    const std::vector<std::pair<std::string, std::string>>& allHeaderFields() const { return m_headers; }

    // The media type of Content-Type in lower case without parameters ("text/xml"), or "".
    std::string mimeType() const;
    // The charset parameter of Content-Type in lower case, unquoted ("iso-8859-1"); nullopt when
    // the reply names none.
    std::optional<std::string> textEncodingName() const;
    // Content-Length, or -1 when the reply does not say.
    long long expectedContentLength() const;

    // A short text for a status code, for log lines ("not found" for 404, "server error" for an
    // unnamed 5xx, "unknown" outside the HTTP ranges).
    static std::string localizedStringForStatusCode(long statusCode);

private:
    std::string m_url;
    long m_statusCode = 0;
    std::vector<std::pair<std::string, std::string>> m_headers;
};

} // namespace foundation
