/*
 * Gathers log lines through a static sink into one list for the whole process, guarded by a mutex.
 * The sink knows no object, so two captures alive together would share the list, and the first to
 * end would stop both.
 */
#pragma once
// The lines written to the log while a LogCapture lives (from any thread). One at a time.

#include "platform/foundation/Log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class LogCapture {
public:
    LogCapture() { foundation::setLogCapture(&LogCapture::sink); }
    ~LogCapture()
    {
        // The sink is taken off before the list is cleared, so the next capture starts empty.
        foundation::setLogCapture(nullptr);
        std::lock_guard lock(mutex());
        lines().clear();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> all() const
    {
        std::lock_guard lock(mutex());
        return lines();
    }
    bool contains(const std::string& text) const
    {
        // all() returns a copy, so the search runs without holding the lock.
        for (const auto& line : all())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> captured;
        return captured;
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static void sink(std::string_view line)
    {
        std::lock_guard lock(mutex());
        lines().emplace_back(line);
    }
};

} // namespace testsupport
