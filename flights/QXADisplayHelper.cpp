/*
 * Works out day distances and day texts in the device's Gregorian calendar. The day tests and
 * relateDisplayString all rest on calendarDaysFromToday, so they agree on where a day begins.
 */
#include "flights/QXADisplayHelper.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/LocalizedStrings.h"

#include <cmath>

namespace {

// Built anew for each call, so a changed device time zone counts from the next call on.
foundation::Calendar deviceCalendar()
{
    return foundation::Calendar::gregorian(foundation::TimeZone::device());
}

} // namespace

int calendarDaysFromToday(foundation::Date date)
{
    // Days are counted by date, not by 24 hours: from 23:50 to 00:10 the next morning is 1.
    return deviceCalendar().daysBetween(foundation::Date::now(), date);
}

foundation::Date addingCalendarDays(foundation::Date date, int days)
{
    auto calendar = deviceCalendar();
    // The wall time put back on the day reached, so month ends and daylight-saving nights count as
    // whole days.
    foundation::Date day = calendar.startOfDay(date, days);
    auto target = calendar.components(day);
    auto wall = calendar.components(date);
    target.hour = wall.hour;
    target.minute = wall.minute;
    target.second = wall.second;
    // The components carry whole seconds, so the rest is added back at the end. Using floor keeps
    // it non-negative before 1970 too: -0.25 gives 0.75.
    double fraction = date.timeIntervalSince1970() - std::floor(date.timeIntervalSince1970());
    // If the components name no valid time, the start of the day reached is used instead.
    return calendar.date(target).value_or(day).addingTimeInterval(fraction);
}

bool isToday(foundation::Date date) { return calendarDaysFromToday(date) == 0; }
bool isYesterday(foundation::Date date) { return calendarDaysFromToday(date) == -1; }
bool isTomorrow(foundation::Date date) { return calendarDaysFromToday(date) == 1; }

std::string relateDisplayString(foundation::Date date)
{
    if (isToday(date))
        return foundation::localizedString("today");
    if (isYesterday(date))
        return foundation::localizedString("yesterday");
    if (isTomorrow(date))
        return foundation::localizedString("tomorrow");
    return absoluteDisplayString(date);
}

std::string absoluteDisplayString(foundation::Date date)
{
    return foundation::DateFormatter("dd. MMM", foundation::TimeZone::device()).string(date);
}
