#pragma once
// The Gregorian calendar in one time zone: an instant's local fields, and the instant of local fields.
// Thread-safe: calls on one instance are serialized; copies share the instance.

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

#include <memory>
#include <optional>

namespace foundation {

struct DateComponents {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0; // 1 = Sunday ... 7 = Saturday, as the platform counts; ignored by Calendar::date()

    bool operator==(const DateComponents&) const = default;
};

class Calendar {
public:
    static Calendar gregorian(TimeZone zone);

    const TimeZone& timeZone() const;

    // The local fields of the instant (seconds truncated toward the past).
    DateComponents components(Date date) const;
    // The instant of the local fields; nullopt when a field is out of its range (month 13, 30 February).
    // A wall time skipped by a daylight-saving change counts as the same time after the change.
    std::optional<Date> date(const DateComponents& components) const;

    // The first instant of the local day holding the date.
    Date startOfDay(Date date) const;
    // The first instant of the following local day: 23 or 25 hours later across a DST change.
    Date startOfNextDay(Date date) const;
    // The first instant of the local day `days` calendar days after the day holding the date (before
    // it when negative). Days are counted on the calendar, never as 86,400 s: the days of a clock
    // change are 23 or 25 hours long.
    Date startOfDay(Date date, int days) const;
    // Calendar days from the local day of `from` to that of `to`; negative when `to` lies on an
    // earlier day.
    int daysBetween(Date from, Date to) const;

private:
    struct Impl;
    explicit Calendar(std::shared_ptr<Impl> impl);
    std::shared_ptr<Impl> m_impl;
};

} // namespace foundation
