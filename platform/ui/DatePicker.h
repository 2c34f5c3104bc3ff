#pragma once
// A date picker: wheels for a time, a date, a day with a time, or a count-down duration, in the
// device's time zone (or the one given). Turning a wheel sets the date (kept within the minimum and
// maximum) and sends ControlEventValueChanged; setDate() from code sends nothing. Main thread only.

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Control.h"
#include "platform/ui/PickerView.h"

#include <optional>

namespace ui {

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class DatePicker : public Control, private PickerViewDataSource, private PickerViewDelegate {
public:
    explicit DatePicker(Rect frame = {0, 0, 320, 216});

    DatePickerMode datePickerMode() const { return m_mode; }
    void setDatePickerMode(DatePickerMode mode);

    foundation::Date date() const { return m_date; }
    void setDate(foundation::Date date, bool animated = false);
    const std::optional<foundation::Date>& minimumDate() const { return m_minimumDate; }
    void setMinimumDate(std::optional<foundation::Date> date);
    const std::optional<foundation::Date>& maximumDate() const { return m_maximumDate; }
    void setMaximumDate(std::optional<foundation::Date> date);
    int minuteInterval() const { return m_minuteInterval; }
    void setMinuteInterval(int minutes);
    const foundation::TimeZone& timeZone() const { return m_zone; }
    void setTimeZone(foundation::TimeZone zone);
    double countDownDuration() const { return m_countDownDuration; }
    void setCountDownDuration(double seconds);

    const std::shared_ptr<PickerView>& pickerView() const { return m_picker; }

    void layoutSubviews() override;
    // The date as the wheels show it ("14 Dec 2026", "09:30", "Mon 14 Dec 09:30", "1:30").
    std::string textContent() const override;

private:
    int numberOfComponentsInPickerView(PickerView* pickerView) override;
    int numberOfRowsInComponent(PickerView* pickerView, int component) override;
    std::string titleForRow(PickerView* pickerView, int row, int component) override;
    void didSelectRow(PickerView* pickerView, int row, int component) override;

    enum class Wheel { Day, Month, Year, DayOfRange, Hour, Minute };
    std::vector<Wheel> wheels() const;
    foundation::Calendar calendar() const;
    foundation::Date dayOfRange(int row) const;
    int dayRangeCount() const;
    foundation::Date clamp(foundation::Date date) const;
    void syncWheels();

    std::shared_ptr<PickerView> m_picker;
    DatePickerMode m_mode = DatePickerMode::DateAndTime;
    foundation::Date m_date;
    std::optional<foundation::Date> m_minimumDate;
    std::optional<foundation::Date> m_maximumDate;
    int m_minuteInterval = 1;
    foundation::TimeZone m_zone;
    double m_countDownDuration = 0;
    foundation::Date m_rangeStart; // the first day of the day-with-time wheel
    foundation::ScopedDelegation m_pickerDataSource;
    foundation::ScopedDelegation m_pickerDelegate;
};

} // namespace ui
