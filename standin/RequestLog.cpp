/*
 * Records requests and counts answers per path, for reading back later. The two records are
 * separate: requests are dropped beyond Capacity while the counts go on, so a path's count can
 * exceed the requests still held for it. The log's methods lock m_mutex, and lookups return
 * copies.
 */
#include "standin/RequestLog.h"

#include <algorithm>
#include <cctype>

namespace standin {

// Names match case-sensitively, and the first of several equal ones wins.
std::optional<std::string> RecordedRequest::param(std::string_view name) const
{
    for (const auto& [key, value] : params) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

std::optional<std::string> RecordedRequest::header(std::string_view field) const
{
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF,
    // which a plain char can hold.
    auto same = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    for (const auto& [name, value] : headers) {
        if (std::ranges::equal(name, field, same))
            return value;
    }
    return std::nullopt;
}

void RequestLog::record(RecordedRequest request)
{
    std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(request));
    // Each call adds one request, so dropping the oldest one is enough to return to Capacity.
    if (m_requests.size() > Capacity)
        m_requests.pop_front();
}

std::vector<RecordedRequest> RequestLog::forPath(std::string_view path) const
{
    std::lock_guard lock(m_mutex);
    std::vector<RecordedRequest> result;
    for (const auto& request : m_requests) {
        if (request.path == path)
            result.push_back(request);
    }
    return result;
}

void RequestLog::recordAnswer(std::string_view path)
{
    std::lock_guard lock(m_mutex);
    auto found = m_answered.find(path);
    // A path's first answer inserts 0, which the increment below turns into 1.
    if (found == m_answered.end())
        found = m_answered.emplace(std::string(path), 0).first;
    ++found->second;
}

std::size_t RequestLog::answeredFor(std::string_view path) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_answered.find(path);
    return found == m_answered.end() ? 0 : found->second;
}

void RequestLog::clear()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
    m_answered.clear();
}

} // namespace standin
