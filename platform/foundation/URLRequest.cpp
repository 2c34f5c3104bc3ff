/*
 * Keeps the header fields of a request in a plain list, searched from the front without regard to
 * case.
 */
#include "platform/foundation/URLRequest.h"

#include "platform/foundation/AsciiCase.h"

namespace foundation {

URLRequest::URLRequest(std::string url, double timeoutInterval)
    : m_url(std::move(url))
    , m_timeoutInterval(timeoutInterval)
{
}

void URLRequest::setHeader(std::string_view field, std::string value)
{
    // Every match goes, and the new field lands at the end of the list in the caller's spelling.
    std::erase_if(m_headers, [&](const auto& entry) { return equalsIgnoringASCIICase(entry.first, field); });
    m_headers.emplace_back(std::string(field), std::move(value));
}

void URLRequest::addHeader(std::string_view field, std::string_view value)
{
    // With "Accept: a" present, adding "b" to "accept" leaves one entry, "Accept: a, b".
    for (auto& [name, existing] : m_headers) {
        if (equalsIgnoringASCIICase(name, field)) {
            existing += ", ";
            existing += value;
            return;
        }
    }
    m_headers.emplace_back(std::string(field), std::string(value));
}

std::optional<std::string> URLRequest::header(std::string_view field) const
{
    for (const auto& [name, value] : m_headers) {
        if (equalsIgnoringASCIICase(name, field))
            return value;
    }
    return std::nullopt;
}

} // namespace foundation
