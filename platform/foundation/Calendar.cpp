/*
 * Converts between instants and the calendar fields of one time zone by means of an ICU calendar.
 * That calendar is a mutable scratch object: each operation locks it, sets a time or fields, and
 * reads the result before unlocking, so no call may rely on what an earlier one left in it. ICU
 * calls given a failed status return without working, which is why one check at the end covers a
 * whole sequence.
 */
#include "platform/foundation/Calendar.h"

#include <cmath>
#include <mutex>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace foundation {

// The mutex is needed for queries as well, because ICU computes fields lazily and so changes the
// calendar even when it is only read.
struct Calendar::Impl {
    explicit Impl(TimeZone z) : zone(std::move(z)) {}
    TimeZone zone;
    std::mutex mutex;
    std::unique_ptr<icu::GregorianCalendar> calendar;
};

namespace {

// ICU counts milliseconds since 1970 where Date gives seconds: 1.5 becomes 1500.
UDate toUDate(Date date) { return date.timeIntervalSince1970() * 1000.0; }
Date fromUDate(UDate millis) { return Date::fromTimeIntervalSince1970(millis / 1000.0); }

// The instant of local midnight of the day the calendar is on, `dayOffset` days later.
std::optional<Date> midnight(icu::GregorianCalendar& calendar, int dayOffset)
{
    UErrorCode status = U_ZERO_ERROR;
    // Adds calendar days rather than spans of 24 hours, so the result stays on the intended day
    // when one lasts 23 or 25 hours.
    if (dayOffset != 0)
        calendar.add(UCAL_DATE, dayOffset, status);
    calendar.set(UCAL_HOUR_OF_DAY, 0);
    calendar.set(UCAL_MINUTE, 0);
    calendar.set(UCAL_SECOND, 0);
    calendar.set(UCAL_MILLISECOND, 0);
    UDate millis = calendar.getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return fromUDate(millis);
}

} // namespace

Calendar::Calendar(std::shared_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

Calendar Calendar::gregorian(TimeZone zone)
{
    auto impl = std::make_shared<Impl>(zone);
    UErrorCode status = U_ZERO_ERROR;
    impl->calendar = std::make_unique<icu::GregorianCalendar>(zone.icuZone(), icu::Locale::getRoot(), status);
    // Dates before 1582 stay Gregorian too (proleptic), as the platform's calendar does.
    impl->calendar->setGregorianChange(-HUGE_VAL, status);
    return Calendar(std::move(impl));
}

const TimeZone& Calendar::timeZone() const
{
    return m_impl->zone;
}

DateComponents Calendar::components(Date date) const
{
    std::lock_guard lock(m_impl->mutex);
    auto& calendar = *m_impl->calendar;
    UErrorCode status = U_ZERO_ERROR;
    // Rounded down to the whole second, also before 1970: -0.5 becomes -1, which in UTC is
    // 23:59:59 on 31 December 1969.
    calendar.setTime(std::floor(date.timeIntervalSince1970()) * 1000.0, status);
    auto field = [&](UCalendarDateFields f) { return int(calendar.get(f, status)); };
    DateComponents c;
    // The extended year runs on through zero and below, so no era field is needed.
    c.year = field(UCAL_EXTENDED_YEAR);
    // ICU counts months from 0, so January comes out as 1; date() subtracts the 1 again.
    c.month = field(UCAL_MONTH) + 1;
    c.day = field(UCAL_DATE);
    c.hour = field(UCAL_HOUR_OF_DAY);
    c.minute = field(UCAL_MINUTE);
    c.second = field(UCAL_SECOND);
    // ICU's numbering is kept: Sunday is 1 and Saturday 7.
    c.weekday = field(UCAL_DAY_OF_WEEK);
    return c;
}

std::optional<Date> Calendar::date(const DateComponents& c) const
{
    // A lenient calendar would carry such values over, making hour 25 one o'clock on the next day,
    // so they are refused beforehand.
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59
        || c.second < 0 || c.second > 59)
        return std::nullopt;
    std::lock_guard lock(m_impl->mutex);
    auto& calendar = *m_impl->calendar;
    UErrorCode status = U_ZERO_ERROR;
    // Removes the fields of the previous use, milliseconds among them, so the result falls on a
    // whole second.
    calendar.clear();
    calendar.set(UCAL_EXTENDED_YEAR, c.year);
    calendar.set(UCAL_MONTH, c.month - 1);
    // The month's length is asked with the day on 1, which exists in each month. For February 2023
    // it is 28, so day 29 is refused; in 2024 it passes.
    calendar.set(UCAL_DATE, 1);
    if (c.day > calendar.getActualMaximum(UCAL_DATE, status))
        return std::nullopt;
    // Lenient from here on, so a wall time inside a spring-forward gap resolves instead of failing.
    calendar.set(UCAL_DATE, c.day);
    calendar.set(UCAL_HOUR_OF_DAY, c.hour);
    calendar.set(UCAL_MINUTE, c.minute);
    calendar.set(UCAL_SECOND, c.second);
    // Here the fields become an instant. Where clocks jump from 2:00 to 3:00, a time of 2:30 comes
    // out as 3:30.
    UDate millis = calendar.getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return fromUDate(millis);
}

Date Calendar::startOfDay(Date date) const
{
    std::lock_guard lock(m_impl->mutex);
    UErrorCode status = U_ZERO_ERROR;
    m_impl->calendar->setTime(toUDate(date), status);
    // If ICU fails, the caller gets its own date back unchanged.
    return midnight(*m_impl->calendar, 0).value_or(date);
}

Date Calendar::startOfNextDay(Date date) const
{
    return startOfDay(date, 1);
}

// Zero days means the same day's midnight and negative counts go back: 10 March 15:00 with -1
// gives 9 March 0:00.
Date Calendar::startOfDay(Date date, int days) const
{
    std::lock_guard lock(m_impl->mutex);
    UErrorCode status = U_ZERO_ERROR;
    m_impl->calendar->setTime(toUDate(date), status);
    return midnight(*m_impl->calendar, days).value_or(date);
}

// Counts midnights crossed, not elapsed hours: from 23:59 to 0:01 the next day is 1, and from 0:01
// to 23:59 on one day is 0. The result is negative when the second date lies on an earlier day.
int Calendar::daysBetween(Date from, Date to) const
{
    std::lock_guard lock(m_impl->mutex);
    auto& calendar = *m_impl->calendar;
    UErrorCode status = U_ZERO_ERROR;
    // The Julian day number is counted on local days.
    auto localDay = [&](Date date) {
        calendar.setTime(toUDate(date), status);
        return calendar.get(UCAL_JULIAN_DAY, status);
    };
    int32_t first = localDay(from);
    int32_t last = localDay(to);
    // A failure gives 0, which a caller cannot tell from two dates on the same day.
    return U_FAILURE(status) ? 0 : int(last - first);
}

} // namespace foundation
