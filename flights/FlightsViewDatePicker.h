#pragma once
// The departures board's day picker: a one-column wheel of eight days, from yesterday to six days
// ahead, and a finish button that hands the chosen day to a callback. Turning the wheel alone
// changes nothing; the choice counts when the button is pressed. Its views come from the interface
// file "FlightsViewDatePicker". Main thread only.
//
// Row r stands for now + (r - 1) calendar days at the same time of day, with "now" read afresh
// whenever a row's date is needed.

#include "platform/foundation/Date.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

class FlightsViewDatePicker : public ui::View, private ui::PickerViewDataSource, private ui::PickerViewDelegate {
public:
    using DateSelectCallback = std::function<void(FlightsViewDatePicker* picker, foundation::Date date)>;

    static constexpr int NumberOfDays = 8;

    explicit FlightsViewDatePicker(ui::Rect frame = {});

    // Selects the row of the date's day: 1 + calendar days from today to the date's day, kept
    // within the eight rows.
    void setSelectedDate(foundation::Date date);
    foundation::Date selectedDate() const;
    void reloadData();

    const DateSelectCallback& dateSelectCallback() const { return m_dateSelectCallback; }
    void setDateSelectCallback(DateSelectCallback callback) { m_dateSelectCallback = std::move(callback); }

    // The finish button's action: hands the selected row's date to the callback.
    void closeTouched();

    // A row's title: "Today, Monday 14. Dec" for yesterday, today and tomorrow, else "Thursday 17. Dec".
    static std::string stringFromPickerDate(foundation::Date date);
    static std::string stringFromChosenDate(foundation::Date date);

    // Outlets, connected by the interface file.
    const std::shared_ptr<ui::PickerView>& pickerView() const { return m_pickerView; }
    void setPickerView(std::shared_ptr<ui::PickerView> picker) { m_pickerView = std::move(picker); }
    const std::shared_ptr<ui::View>& containerView() const { return m_containerView; }
    void setContainerView(std::shared_ptr<ui::View> view) { m_containerView = std::move(view); }
    const std::shared_ptr<ui::Button>& finishButton() const { return m_finishButton; }
    void setFinishButton(std::shared_ptr<ui::Button> button) { m_finishButton = std::move(button); }

private:
    void initialize();
    static foundation::Date dateForRow(int row);

    int numberOfComponentsInPickerView(ui::PickerView* pickerView) override { return 1; }
    int numberOfRowsInComponent(ui::PickerView* pickerView, int component) override { return NumberOfDays; }
    std::string titleForRow(ui::PickerView* pickerView, int row, int component) override;
    void didSelectRow(ui::PickerView* pickerView, int row, int component) override {}

    std::shared_ptr<ui::PickerView> m_pickerView;
    std::shared_ptr<ui::View> m_containerView;
    std::shared_ptr<ui::Button> m_finishButton;
    DateSelectCallback m_dateSelectCallback;
    foundation::ScopedDelegation m_pickerDataSource;
    foundation::ScopedDelegation m_pickerDelegate;
};

// The builder of the interface file "FlightsViewDatePicker" (see FlightsViewDatePickerNib.cpp).
void registerFlightsViewDatePickerNib();
