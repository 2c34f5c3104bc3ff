/*
 * Runs a one-column day wheel whose rows are offsets from the current day: row 0 is yesterday, row
 * 1 today, row 2 tomorrow. Dates are turned into rows when the wheel is set, and rows back into
 * dates when it is read or drawn. No date is stored here, so the wheel's position is the
 * selection, and the finish button hands the resulting date to the callback.
 */
#include "flights/FlightsViewDatePicker.h"

#include "flights/QXADisplayHelper.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Nib.h"

#include <algorithm>

namespace {

// A text as a quoted literal of a date pattern (a quote inside is doubled).
std::string quotedLiteral(std::string_view text)
{
    // Letters outside quotes would be read as pattern fields. For example, d'or becomes 'd''or'.
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

std::string formatted(foundation::Date date, const std::string& pattern)
{
    return foundation::DateFormatter(pattern, foundation::TimeZone::device()).string(date);
}

} // namespace

FlightsViewDatePicker::FlightsViewDatePicker(ui::Rect frame)
    : ui::View(frame)
{
    initialize();
}

void FlightsViewDatePicker::initialize()
{
    // The builder has to be registered before the nib is loaded by name, and the outlets are
    // tested only after loading.
    registerFlightsViewDatePickerNib();
    ui::Nib::load("FlightsViewDatePicker", this);
    if (m_containerView) {
        m_containerView->setFrame(bounds());
        addSubview(m_containerView);
    }
    if (m_pickerView) {
        // Through the bases here: they are private.
        m_pickerDataSource = foundation::ScopedDelegation(m_pickerView, static_cast<ui::PickerViewDataSource*>(this),
                                                          &ui::PickerView::setDataSource);
        m_pickerDelegate = foundation::ScopedDelegation(m_pickerView, static_cast<ui::PickerViewDelegate*>(this),
                                                        &ui::PickerView::setDelegate);
    }
    setSelectedDate(foundation::Date::now());
    if (m_pickerView)
        m_pickerView->selectRow(1, 0, false);
    if (m_finishButton)
        m_finishButton->setTitle(foundation::localizedString("flights.datepicker.finished"), ui::ControlStateNormal);
}

// Counts from the clock at each call, so after midnight the same row means a day later.
foundation::Date FlightsViewDatePicker::dateForRow(int row)
{
    return addingCalendarDays(foundation::Date::now(), row - 1);
}

void FlightsViewDatePicker::setSelectedDate(foundation::Date date)
{
    reloadData();
    // Days off the wheel land on its nearest end: three days ago gives 1 - 3 = -2, clamped to row
    // 0.
    int row = std::clamp(1 + calendarDaysFromToday(date), 0, NumberOfDays - 1);
    if (m_pickerView)
        m_pickerView->selectRow(row, 0, false);
}

foundation::Date FlightsViewDatePicker::selectedDate() const
{
    // Without a wheel, row 1 stands in, which gives today.
    int row = m_pickerView ? m_pickerView->selectedRowInComponent(0) : 1;
    return dateForRow(row);
}

void FlightsViewDatePicker::reloadData()
{
    if (m_pickerView)
        m_pickerView->reloadAllComponents();
}

void FlightsViewDatePicker::closeTouched()
{
    foundation::Date date = selectedDate();
    if (m_dateSelectCallback)
        m_dateSelectCallback(this, date);
}

std::string FlightsViewDatePicker::titleForRow(ui::PickerView*, int row, int)
{
    return stringFromPickerDate(dateForRow(row));
}

std::string FlightsViewDatePicker::stringFromPickerDate(foundation::Date date)
{
    const char* key = isToday(date) ? "today" : isYesterday(date) ? "yesterday" : isTomorrow(date) ? "tomorrow" : nullptr;
    if (!key)
        return formatted(date, "EEEE dd. MMM");
    // The comma and space are quoted along with the word, leaving only the date fields to be
    // interpreted.
    return formatted(date, quotedLiteral(foundation::localizedString(key) + ", ") + "EEEE dd. MMM");
}

std::string FlightsViewDatePicker::stringFromChosenDate(foundation::Date date)
{
    return formatted(date, "dd. MMM");
}
