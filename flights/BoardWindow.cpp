#include "flights/BoardWindow.h"

int BoardWindow::timeTo(int currentDay, int hour, int start)
{
    return (currentDay == 0 ? 24 - hour : 24) + start;
}

bool BoardWindow::pagingAllowed(int hour, int start, int finish)
{
    // C++'s % keeps the dividend's sign, as the boards' rule wants.
    return (hour + start) % 24 < (hour + finish) % 24;
}
