#include "flights/BoardWindow.h"

#include "core/Utils.h"
#include "platform/foundation/Calendar.h"

#include <cmath>

namespace {

const foundation::Calendar& homeCalendar()
{
    static const foundation::Calendar calendar = foundation::Calendar::gregorian(Utils::homeTimeZone());
    return calendar;
}

} // namespace

int BoardWindow::timeTo(int currentDay, int hour, int start)
{
    return (currentDay == 0 ? 24 - hour : 24) + start;
}

bool BoardWindow::pagingAllowed(int hour, int start, int finish)
{
    // C++'s % keeps the dividend's sign, as the boards' rule wants.
    return (hour + start) % 24 < (hour + finish) % 24;
}

foundation::Date BoardWindow::dayStart(int day, foundation::Date now)
{
    return Utils::homeDayStart(day, now);
}

int BoardWindow::daysBetween(foundation::Date from, foundation::Date to)
{
    // Midnights of days 23 or 25 hours long lie an hour off whole multiples of a day.
    double seconds = homeCalendar().startOfDay(to).timeIntervalSince(homeCalendar().startOfDay(from));
    return int(std::lround(seconds / 86400));
}
