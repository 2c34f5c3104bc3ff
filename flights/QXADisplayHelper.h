#pragma once
// The short day texts of the departures board (its date button and search placeholder), and the
// calendar-day tests behind them: "today", "yesterday" or "tomorrow" when the date lies on one of
// those days in the device's calendar, else the date as "dd. MMM". Main thread only (the texts
// follow the device's locale and zone as they are when called).

#include "platform/foundation/Date.h"

#include <string>

// The localized "today", "yesterday" or "tomorrow", else absoluteDisplayString().
std::string relateDisplayString(foundation::Date date);
// The date as "dd. MMM" in the device's locale and time zone.
std::string absoluteDisplayString(foundation::Date date);

// Whether the date lies on today, yesterday or tomorrow (year, month and day in the device's calendar).
bool isToday(foundation::Date date);
bool isYesterday(foundation::Date date);
bool isTomorrow(foundation::Date date);
// The same wall time `days` calendar days later (earlier when negative) in the device's calendar.
foundation::Date addingCalendarDays(foundation::Date date, int days);
// Calendar days from today to the date's day in the device's calendar (negative when earlier).
int calendarDaysFromToday(foundation::Date date);
