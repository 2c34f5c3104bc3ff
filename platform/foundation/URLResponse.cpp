/*
 * Reads facts out of a reply's stored header fields on demand. The media type, charset and length
 * all go through valueForHTTPHeaderField, so they see repeated fields as one joined value, and
 * each parses its text anew at every call.
 */
#include "platform/foundation/URLResponse.h"

#include "platform/foundation/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace foundation {

namespace {

std::string_view trimmed(std::string_view text)
{
    // The cast matters: std::isspace is undefined for a negative char, which a header byte above
    // 127 can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string URLResponse::localizedStringForStatusCode(long statusCode)
{
    switch (statusCode) {
    case 400: return "bad request";
    case 401: return "unauthorized";
    case 403: return "forbidden";
    case 404: return "not found";
    case 500: return "internal server error";
    case 502: return "bad gateway";
    case 503: return "service unavailable";
    case 504: return "gateway timed out";
    }
    // Reached only by codes without a text of their own: 418 gives "client error", while 200 falls
    // through to "unknown".
    if (statusCode >= 300 && statusCode < 400)
        return "redirected";
    if (statusCode >= 400 && statusCode < 500)
        return "client error";
    if (statusCode >= 500 && statusCode < 600)
        return "server error";
    return "unknown";
}

URLResponse::URLResponse(std::string url, long statusCode, std::vector<std::pair<std::string, std::string>> headers)
    : m_url(std::move(url))
    , m_statusCode(statusCode)
    , m_headers(std::move(headers))
{
}

std::optional<std::string> URLResponse::valueForHTTPHeaderField(std::string_view field) const
{
    std::optional<std::string> result;
    for (const auto& [name, value] : m_headers) {
        if (!equalsIgnoringASCIICase(name, field))
            continue;
        if (result)
            *result += ", " + value;
        else
            result = value;
    }
    return result;
}

std::string URLResponse::mimeType() const
{
    auto contentType = valueForHTTPHeaderField("Content-Type");
    if (!contentType)
        return {};
    std::string_view type = *contentType;
    // "Text/XML; charset=utf-8" is cut to "Text/XML" and lowered to "text/xml". Without a
    // semicolon, find returns npos and substr keeps the whole value.
    type = trimmed(type.substr(0, type.find(';')));
    std::string lower(type);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

std::optional<std::string> URLResponse::textEncodingName() const
{
    auto contentType = valueForHTTPHeaderField("Content-Type");
    if (!contentType)
        return std::nullopt;
    std::string_view rest = *contentType;
    // Each pass drops everything up to the next semicolon, so the media type is skipped first and
    // then one parameter at a time. The first charset parameter decides.
    for (std::size_t semicolon = rest.find(';'); semicolon != std::string_view::npos; semicolon = rest.find(';')) {
        rest.remove_prefix(semicolon + 1);
        std::string_view parameter = trimmed(rest.substr(0, rest.find(';')));
        const std::size_t equals = parameter.find('=');
        if (equals == std::string_view::npos || !equalsIgnoringASCIICase(trimmed(parameter.substr(0, equals)), "charset"))
            continue;
        std::string_view value = trimmed(parameter.substr(equals + 1));
        // The size check keeps a lone quote, which is both front and back, from being stripped as
        // a pair.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = trimmed(value.substr(1, value.size() - 2));
        if (value.empty())
            return std::nullopt;
        std::string lower(value);
        std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return lower;
    }
    return std::nullopt;
}

long long URLResponse::expectedContentLength() const
{
    auto length = valueForHTTPHeaderField("Content-Length");
    if (!length)
        return -1;
    auto text = trimmed(*length);
    long long value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "120" gives 120, but "120 bytes" or a repeated field joined
    // as "120, 120" stops early and gives -1.
    return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

} // namespace foundation
