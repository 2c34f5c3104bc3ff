#pragma once
// A failure as a value: a domain, a code and a localized description, as the platform's error.
// Plain value, safe to copy across threads.

#include <string>

namespace foundation {

struct Error {
    std::string domain;
    long code = 0;
    std::string localizedDescription;
};

// Domain of the URL loading layer's own failures (connection refused, time-out, unknown host,
// TLS failure...); the code is the loader's, the description readable.
inline constexpr const char* URLErrorDomain = "URLErrorDomain";

} // namespace foundation
