#pragma once
// The entry of a tracked flight beyond the departures and arrivals list: the traveller types a
// number, picks a day and a direction, and the flight is stored as a future flight (a duplicate is
// refused by an alert). Presented modally from the home and from the board; it remembers the last
// direction chosen. Main thread only; made with std::make_shared.

#include "core/BaseViewController.h"
#include "flights/FutureFlightsSelectionView.h"
#include "platform/foundation/Date.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// User-defaults key: true when the last direction chosen was from the home airport.
inline constexpr const char* kLastDirectionSelectionKey = "kLastDirectionSelectionKey";

class FutureFlightsViewController : public BaseViewController {
public:
    // Its view comes from the interface file "FutureFlightsView".
    FutureFlightsViewController();

    void viewDidLoad() override;

    // --- Actions ---
    // Validates the number, takes now when no day was chosen, stores the flight and says how it went.
    void addFlightClick();
    void closeClick();
    void showDateViewClick();
    void hideDateViewClick();
    void dateChanged();
    void textFieldBeginEdit();
    void textFieldReturn();

    // The shared rules' day text and number check (FutureFlightRules).
    std::string stringFromChosenDate(foundation::Date date) const;
    static std::optional<std::string> flightNumberFromText(std::string_view text);

    const std::optional<foundation::Date>& date() const { return m_date; }
    // Where the date panel's top lies when shown: 260 points above the bottom of the view.
    static constexpr double DateViewHeight = 260;

    // --- Outlets (connected by the interface file) ---
    std::shared_ptr<ui::TextField> flightNumberTextField;
    std::shared_ptr<ui::TextField> dateTextField;
    std::shared_ptr<ui::View> dateView;
    std::shared_ptr<ui::DatePicker> datePicker;
    std::shared_ptr<FutureFlightsSelectionView> fromSelectionView;
    std::shared_ptr<FutureFlightsSelectionView> toSelectionView;

    // Tags of the views found by tag.
    enum Tag { TitleTag = 1, DescriptionTag = 2, DateFieldTag = 4, AddButtonTag = 5 };

private:
    void setDate(foundation::Date date);
    void moveDateView(double top);
    static bool lastDirectionIsDeparture();
    static void storeLastDirection(bool departure);

    std::optional<foundation::Date> m_date;
};

// The builder of the interface file "FutureFlightsView" (see FutureFlightsViewNib.cpp).
void registerFutureFlightsViewNib();
