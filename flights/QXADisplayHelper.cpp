#include "flights/QXADisplayHelper.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/LocalizedStrings.h"

#include <cmath>

namespace {

foundation::Calendar deviceCalendar()
{
    return foundation::Calendar::gregorian(foundation::TimeZone::device());
}

bool sameDay(const foundation::DateComponents& a, const foundation::DateComponents& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool onDayFromToday(foundation::Date date, int days)
{
    auto calendar = deviceCalendar();
    auto day = calendar.components(addingCalendarDays(foundation::Date::now(), days));
    return sameDay(calendar.components(date), day);
}

} // namespace

foundation::Date addingCalendarDays(foundation::Date date, int days)
{
    auto calendar = deviceCalendar();
    // Step from day to day through local midnights, so month ends and daylight-saving nights count
    // as whole days; then put the wall time back on the day reached.
    foundation::Date day = calendar.startOfDay(date);
    for (int i = 0; i < days; ++i)
        day = calendar.startOfNextDay(day);
    for (int i = 0; i > days; --i)
        day = calendar.startOfDay(day.addingTimeInterval(-1));
    auto target = calendar.components(day);
    auto wall = calendar.components(date);
    target.hour = wall.hour;
    target.minute = wall.minute;
    target.second = wall.second;
    double fraction = date.timeIntervalSince1970() - std::floor(date.timeIntervalSince1970());
    return calendar.date(target).value_or(day).addingTimeInterval(fraction);
}

bool isToday(foundation::Date date) { return onDayFromToday(date, 0); }
bool isYesterday(foundation::Date date) { return onDayFromToday(date, -1); }
bool isTomorrow(foundation::Date date) { return onDayFromToday(date, 1); }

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
