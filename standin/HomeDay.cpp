/*
 * Converts between instants and calendar days through one shared Oslo calendar, built on first
 * use. Stepping by days goes through both conversions.
 */
#include "standin/HomeDay.h"

#include "platform/foundation/Calendar.h"

#include <cstdio>

namespace standin {

namespace {

const foundation::Calendar& homeCalendar()
{
    static const auto calendar = foundation::Calendar::gregorian(foundation::TimeZone::named("Europe/Oslo"));
    return calendar;
}

} // namespace

HomeDay HomeDay::containing(foundation::Date instant)
{
    auto fields = homeCalendar().components(instant);
    return HomeDay{fields.year, fields.month, fields.day};
}

foundation::Date HomeDay::at(int hour, int minute) const
{
    foundation::DateComponents fields;
    fields.year = year;
    fields.month = month;
    fields.day = day;
    fields.hour = hour;
    fields.minute = minute;
    return homeCalendar().date(fields).value_or(foundation::Date());
}

HomeDay HomeDay::adding(int days) const
{
    // Lets the calendar count days from noon instead of adding 24-hour steps, since a day lasts 23
    // or 25 hours when the clocks change.
    return containing(homeCalendar().startOfDay(at(12, 0), days));
}

std::string HomeDay::key() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}

} // namespace standin
