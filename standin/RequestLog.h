#pragma once
// What the stand-in was asked: each request's method, path, decoded query, header fields and body,
// so tests can check what really went over the wire, and how many replies went out, so a test can
// wait for a slow reply to have come and gone. Thread-safe; keeps the latest requests only.

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

struct RecordedRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> params; // decoded query (and form) values
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    std::optional<std::string> param(std::string_view name) const;
    // Any case of the field name.
    std::optional<std::string> header(std::string_view field) const;
};

class RequestLog {
public:
    static constexpr std::size_t Capacity = 1000;

    void record(RecordedRequest request);
    // Oldest first.
    std::vector<RecordedRequest> forPath(std::string_view path) const;
    // The reply to a request on `path` was written (or its connection dropped).
    void recordAnswer(std::string_view path);
    std::size_t answeredFor(std::string_view path) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::deque<RecordedRequest> m_requests;
    std::map<std::string, std::size_t, std::less<>> m_answered;
};

} // namespace standin
