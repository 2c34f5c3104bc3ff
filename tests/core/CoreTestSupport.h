#pragma once
// Shared by the core tests: a home-time instant, and running queued operations while the main run
// loop serves their saves and notices.

#include "platform/foundation/Calendar.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace coretest {

inline foundation::Date homeTime(int year, int month, int day, int hour, int minute = 0)
{
    auto calendar = foundation::Calendar::gregorian(foundation::TimeZone::named("Europe/Oslo"));
    return *calendar.date({year, month, day, hour, minute, 0});
}

// Collects the notices of one name, posted on any thread.
class NoticeRecorder {
public:
    explicit NoticeRecorder(std::string name)
        : m_token(foundation::NotificationCenter::defaultCenter().addObserver(
              std::move(name), nullptr, [this](const foundation::Notification& notice) {
                  std::lock_guard lock(m_mutex);
                  m_notices.push_back(notice);
              }))
    {
    }
    std::size_t count() const
    {
        std::lock_guard lock(m_mutex);
        return m_notices.size();
    }
    foundation::Notification last() const
    {
        std::lock_guard lock(m_mutex);
        return m_notices.back();
    }
    std::vector<foundation::Notification> all() const
    {
        std::lock_guard lock(m_mutex);
        return m_notices;
    }
    // Runs the main loop until `n` notices have come; false after 10 s.
    bool waitFor(std::size_t n = 1)
    {
        return foundation::RunLoop::main().runUntil([&] { return count() >= n; }, 10);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<foundation::Notification> m_notices;
    foundation::ObserverTokenRef m_token;
};

} // namespace coretest
