#pragma once
// The tablet's future-flight panel: number and date fields, a date area with its picker, the
// direction switch (0 from the home airport, 1 to it) and the add button, laid over the screen
// like every tablet panel; it fades in when made. Main thread only; made from the interface file
// "iPadFutureFlightsView" and owned by the view it lies on.

#include "core/CustomPopOverView.h"
#include "core/iPadSwitch.h"
#include "platform/foundation/Date.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <optional>

class iPadFutureFlightsView : public CustomPopOverView {
public:
    static constexpr double FadeDuration = 0.4;

    explicit iPadFutureFlightsView(ui::Rect frame = {});

    // After the popover set-up: starts transparent, fills the texts, gives the fields their
    // background, makes the direction switch (from the home airport chosen) and fades in.
    void awakeFromNib();

    // Changes the date area's visibility only when it differs from the wish.
    void showDatePicker(bool show);
    bool isDatePickerShown() const { return viewDate && !viewDate->isHidden(); }

    // The chosen day, shown in the date field; none until one is chosen.
    const std::optional<foundation::Date>& date() const { return m_date; }
    void setDate(foundation::Date date);

    // The switch shows index 0: the flight leaves from the home airport.
    bool isDeparture() const { return !switchDestination || switchDestination->selected() == 0; }

    // Outlets, connected by the interface file.
    std::shared_ptr<ui::Label> labelTitle;
    std::shared_ptr<ui::Label> labelCaption;
    std::shared_ptr<ui::TextField> editNumber;
    std::shared_ptr<ui::TextField> editDate;
    std::shared_ptr<ui::View> viewDate;
    std::shared_ptr<ui::DatePicker> datePicker;
    std::shared_ptr<ui::View> viewSwitch;
    std::shared_ptr<ui::Button> buttonAdd;
    std::shared_ptr<ui::Button> buttonDone;

    std::unique_ptr<iPadSwitch> switchDestination;

private:
    void makeSwitch();

    std::optional<foundation::Date> m_date;
};

// The builder of the interface file "iPadFutureFlightsView" (see iPadFutureFlightsViewNib.cpp).
void registeriPadFutureFlightsViewNib();
