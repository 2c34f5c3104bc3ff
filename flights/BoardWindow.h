#pragma once
// The hour windows of the flight feed that the boards ask for, and the calendar days they count in
// the home time zone. Pure functions of their arguments (and the home zone); any thread.
//
// Windows are whole hours as the feed counts them (`TimeFrom` hours before now, `TimeTo` after).
// Day offsets are calendar days: the day after tomorrow is two local days on, whatever the length
// of the days between.

#include "platform/foundation/Date.h"

class BoardWindow {
public:
    BoardWindow() = delete;

    // The end of the window that starts at `start`: (24 - hour on today, else 24) + start.
    static int timeTo(int currentDay, int hour, int start);
    // Whether a next window may follow the window (start, finish) at the hour.
    static bool pagingAllowed(int hour, int start, int finish);

    // The first instant of the home-zone day `day` calendar days after the day of `now` (before it
    // when negative).
    static foundation::Date dayStart(int day, foundation::Date now);
    // Calendar days from the home-zone day of `from` to that of `to`, negative when `to` is earlier.
    static int daysBetween(foundation::Date from, foundation::Date to);
};
