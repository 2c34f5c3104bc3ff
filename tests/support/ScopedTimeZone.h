#pragma once
// Test guard: puts the device in the given time zone (TZ) for the guard's lifetime and restores the
// previous setting, unset included, afterwards; tzset() is called both times so C time calls follow.
// Create and destroy it on the test's thread; not for concurrent use.

#include <optional>
#include <string>

namespace testsupport {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

} // namespace testsupport
