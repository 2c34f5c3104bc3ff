#pragma once
// The hour windows of the flight feed that the boards ask for. Pure functions of their arguments;
// any thread.
//
// Windows are whole hours as the feed counts them (`TimeFrom` hours before now, `TimeTo` after).
// The days they are asked for are calendar days of the home zone (Utils::homeDayStart and
// Utils::differenceInDays).

class BoardWindow {
public:
    BoardWindow() = delete;

    // The end of the window that starts at `start`: (24 - hour on today, else 24) + start.
    static int timeTo(int currentDay, int hour, int start);
    // Whether a next window may follow the window (start, finish) at the hour.
    static bool pagingAllowed(int hour, int start, int finish);
};
