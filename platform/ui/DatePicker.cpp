/*
 * Lets the user pick a date, a time or a duration on the wheels of an embedded PickerView, for
 * which it is both data source and delegate. The mode decides the list of wheels, and a component
 * number is an index into that list. Setters store a value and call syncWheels, which rebuilds the
 * rows and turns the wheels to match; a turned wheel comes back through didSelectRow, which reads
 * the wheels, stores the result, syncs again and sends the value-changed event. The day range is
 * anchored at m_rangeStart, which row counts and titles depend on.
 */
#include "platform/ui/DatePicker.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"

#include <algorithm>
#include <cstdio>

namespace ui {

namespace {

constexpr int FirstYear = 1900;
constexpr int LastYear = 2100;
// How far the day-with-time wheel reaches on each side when no limit is set.
constexpr int DaysEachWay = 365;

std::string twoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when divisible by 400, so both ends of the year wheel,
    // 1900 and 2100, have a 28-day February.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[std::clamp(month, 1, 12) - 1];
}

} // namespace

DatePicker::DatePicker(Rect frame)
    : Control(frame)
    , m_picker(std::make_shared<PickerView>(Rect{{0, 0}, frame.size}))
    , m_date(foundation::Clock::now())
    , m_zone(foundation::TimeZone::device())
{
    m_picker->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // Through the bases here: they are private.
    m_pickerDataSource = foundation::ScopedDelegation(m_picker, static_cast<PickerViewDataSource*>(this), &PickerView::setDataSource);
    m_pickerDelegate = foundation::ScopedDelegation(m_picker, static_cast<PickerViewDelegate*>(this), &PickerView::setDelegate);
    addSubview(m_picker);
    // Comes after the data source is set, because reloading makes the picker ask for its
    // components and rows.
    syncWheels();
}

foundation::Calendar DatePicker::calendar() const
{
    return foundation::Calendar::gregorian(m_zone);
}

void DatePicker::setDatePickerMode(DatePickerMode mode)
{
    m_mode = mode;
    syncWheels();
}

void DatePicker::setDate(foundation::Date date, bool)
{
    m_date = clamp(date);
    syncWheels();
}

void DatePicker::setMinimumDate(std::optional<foundation::Date> date)
{
    m_minimumDate = date;
    m_date = clamp(m_date);
    syncWheels();
}

void DatePicker::setMaximumDate(std::optional<foundation::Date> date)
{
    m_maximumDate = date;
    m_date = clamp(m_date);
    syncWheels();
}

void DatePicker::setMinuteInterval(int minutes)
{
    // The interval must divide the hour evenly: 15 gives four rows, while 7 or 45 falls back to 1.
    m_minuteInterval = minutes >= 1 && minutes <= 30 && 60 % minutes == 0 ? minutes : 1;
    syncWheels();
}

void DatePicker::setTimeZone(foundation::TimeZone zone)
{
    // The stored date remains the same instant; only its reading on the wheels changes.
    m_zone = std::move(zone);
    syncWheels();
}

void DatePicker::setCountDownDuration(double seconds)
{
    // The limit is 23:59, or 86340 seconds, the most that the hour and minute wheels can show.
    m_countDownDuration = std::clamp(seconds, 0.0, 23 * 3600.0 + 59 * 60);
    syncWheels();
}

foundation::Date DatePicker::clamp(foundation::Date date) const
{
    if (m_minimumDate && date < *m_minimumDate)
        date = *m_minimumDate;
    // Tested last, so the maximum wins if the two limits contradict each other.
    if (m_maximumDate && date > *m_maximumDate)
        date = *m_maximumDate;
    return date;
}

std::vector<DatePicker::Wheel> DatePicker::wheels() const
{
    switch (m_mode) {
    case DatePickerMode::Time:
    case DatePickerMode::CountDownTimer: return {Wheel::Hour, Wheel::Minute};
    case DatePickerMode::Date: return {Wheel::Day, Wheel::Month, Wheel::Year};
    case DatePickerMode::DateAndTime: break;
    }
    return {Wheel::DayOfRange, Wheel::Hour, Wheel::Minute};
}

foundation::Date DatePicker::dayOfRange(int row) const
{
    // Steps by calendar days instead of adding 86400 seconds, since a day with a clock change has
    // a different length.
    return calendar().startOfDay(m_rangeStart, row);
}

int DatePicker::dayRangeCount() const
{
    auto cal = calendar();
    foundation::Date last = m_maximumDate ? *m_maximumDate : cal.startOfDay(m_date, DaysEachWay);
    // The 1 counts both end days: with no limits set, 365 days each way give 731 rows.
    return cal.daysBetween(m_rangeStart, last) + 1;
}

void DatePicker::syncWheels()
{
    auto cal = calendar();
    foundation::Date first = m_minimumDate ? *m_minimumDate : cal.startOfDay(m_date, -DaysEachWay);
    // Must be set before the reload, as the day wheel's row count and titles are measured from it.
    // Without a minimum date the range moves along with m_date.
    m_rangeStart = cal.startOfDay(first);
    m_picker->reloadAllComponents();

    auto c = cal.components(m_date);
    if (m_mode == DatePickerMode::CountDownTimer) {
        // The duration takes the place of the date's time: 5400 seconds is 90 minutes, so the
        // wheels show 1 and 30.
        int minutes = int(m_countDownDuration / 60);
        c.hour = minutes / 60;
        c.minute = minutes % 60;
    }
    auto w = wheels();
    for (int i = 0; i < int(w.size()); ++i) {
        int row = 0;
        switch (w[i]) {
        case Wheel::Day: row = c.day - 1; break;
        case Wheel::Month: row = c.month - 1; break;
        case Wheel::Year: row = c.year - FirstYear; break;
        case Wheel::DayOfRange:
            row = cal.daysBetween(m_rangeStart, m_date);
            break;
        case Wheel::Hour: row = c.hour; break;
        // Rounds down to a row: with an interval of 15, minute 37 selects row 2, shown as 30,
        // while m_date keeps 37 until a wheel is turned.
        case Wheel::Minute: row = c.minute / m_minuteInterval; break;
        }
        m_picker->selectRow(row, i, false);
    }
    setNeedsDisplay();
}

int DatePicker::numberOfComponentsInPickerView(PickerView*)
{
    return int(wheels().size());
}

int DatePicker::numberOfRowsInComponent(PickerView*, int component)
{
    auto w = wheels();
    if (component < 0 || component >= int(w.size()))
        return 0;
    switch (w[component]) {
    // The same for every month; didSelectRow shortens a day that the chosen month lacks.
    case Wheel::Day: return 31;
    case Wheel::Month: return 12;
    case Wheel::Year: return LastYear - FirstYear + 1;
    // At least one row remains even when the maximum lies before the start of the range.
    case Wheel::DayOfRange: return std::max(1, dayRangeCount());
    case Wheel::Hour: return 24;
    case Wheel::Minute: return 60 / m_minuteInterval;
    }
    return 0;
}

std::string DatePicker::titleForRow(PickerView*, int row, int component)
{
    auto w = wheels();
    if (component < 0 || component >= int(w.size()))
        return {};
    switch (w[component]) {
    case Wheel::Day: return std::to_string(row + 1);
    case Wheel::Month: {
        // Only the month is shown; noon on the 15th keeps the date well away from either end of
        // it.
        foundation::DateComponents c{2001, row + 1, 15, 12};
        auto date = calendar().date(c);
        return date ? foundation::DateFormatter("MMMM", m_zone).string(*date) : std::string();
    }
    case Wheel::Year: return std::to_string(FirstYear + row);
    case Wheel::DayOfRange: return foundation::DateFormatter("EEE d MMM", m_zone).string(dayOfRange(row));
    case Wheel::Hour: return m_mode == DatePickerMode::CountDownTimer ? std::to_string(row) : twoDigits(row);
    case Wheel::Minute: return twoDigits(row * m_minuteInterval);
    }
    return {};
}

void DatePicker::didSelectRow(PickerView* picker, int, int)
{
    auto cal = calendar();
    // Starting from the current date preserves what the mode has no wheel for: the day in Time
    // mode, the hour and minute in Date mode.
    auto c = cal.components(m_date);
    c.second = 0;
    foundation::Date day = cal.startOfDay(m_date);
    auto w = wheels();
    for (int i = 0; i < int(w.size()); ++i) {
        int row = picker->selectedRowInComponent(i);
        switch (w[i]) {
        case Wheel::Day: c.day = row + 1; break;
        case Wheel::Month: c.month = row + 1; break;
        case Wheel::Year: c.year = FirstYear + row; break;
        // Read before syncWheels runs, since that may move m_rangeStart and give the row another
        // day.
        case Wheel::DayOfRange: day = dayOfRange(row); break;
        case Wheel::Hour: c.hour = row; break;
        case Wheel::Minute: c.minute = row * m_minuteInterval; break;
        }
    }
    // A duration leaves m_date untouched: 1 hour and 30 minutes become 90 * 60 = 5400 seconds.
    if (m_mode == DatePickerMode::CountDownTimer) {
        m_countDownDuration = (c.hour * 60 + c.minute) * 60.0;
    } else {
        if (m_mode == DatePickerMode::DateAndTime) {
            auto d = cal.components(day);
            c.year = d.year;
            c.month = d.month;
            c.day = d.day;
        }
        c.day = std::min(c.day, daysInMonth(c.year, c.month)); // 31 April becomes 30 April
        if (auto date = cal.date(c))
            m_date = clamp(*date);
    }
    // Turns the wheels to the value really stored, which differs from the chosen rows after a
    // shortened day or a date limit, or when no date could be formed. Actions run afterwards, so
    // they find wheels and value in agreement.
    syncWheels();
    sendActionsForControlEvents(ControlEventValueChanged);
}

void DatePicker::layoutSubviews()
{
    m_picker->setFrame(bounds());
}

std::string DatePicker::textContent() const
{
    const char* pattern = "EEE d MMM HH:mm";
    switch (m_mode) {
    case DatePickerMode::Time: pattern = "HH:mm"; break;
    case DatePickerMode::Date: pattern = "d MMM yyyy"; break;
    case DatePickerMode::CountDownTimer: {
        // Whole minutes only, with unpadded hours as on the wheel: 5400 seconds reads 1:30.
        int minutes = int(m_countDownDuration / 60);
        return std::to_string(minutes / 60) + ":" + twoDigits(minutes % 60);
    }
    case DatePickerMode::DateAndTime: break;
    }
    return foundation::DateFormatter(pattern, m_zone).string(m_date);
}

} // namespace ui
