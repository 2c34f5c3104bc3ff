#pragma once
// An instant in time, seconds since 1970-01-01 00:00:00 UTC, as the platform's date type is.
// A plain value: copy it freely across threads. A missing date is std::optional<Date>.

#include <compare>

namespace foundation {

class Date {
public:
    constexpr Date() = default;
    static constexpr Date fromTimeIntervalSince1970(double seconds) { return Date(seconds); }
    // The current instant of the process clock (real or manual, see Clock.h).
    static Date now();

    constexpr double timeIntervalSince1970() const { return m_seconds; }
    constexpr double timeIntervalSince(Date other) const { return m_seconds - other.m_seconds; }
    constexpr Date addingTimeInterval(double seconds) const { return Date(m_seconds + seconds); }

    constexpr auto operator<=>(const Date&) const = default;

private:
    constexpr explicit Date(double seconds) : m_seconds(seconds) {}
    double m_seconds = 0;
};

} // namespace foundation
