#include "platform/foundation/Clock.h"

#include <atomic>
#include <chrono>

namespace foundation {

namespace {

std::atomic<bool> s_manual{false};
std::atomic<double> s_manualSeconds{0};

double wallSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace

Date Clock::now()
{
    return Date::fromTimeIntervalSince1970(s_manual.load() ? s_manualSeconds.load() : wallSeconds());
}

void Clock::useManualTime(Date start)
{
    s_manualSeconds.store(start.timeIntervalSince1970());
    s_manual.store(true);
}

void Clock::useRealTime()
{
    s_manual.store(false);
}

bool Clock::isManual()
{
    return s_manual.load();
}

void Clock::set(Date instant)
{
    // Real time cannot be moved; a stray call must not leave a stale manual value behind either.
    if (s_manual.load())
        s_manualSeconds.store(instant.timeIntervalSince1970());
}

} // namespace foundation
