#pragma once
// One tracked flight as a row: direction symbol, airport, airline and flight number, the time, the
// check-in area, status, gate and gate status, and the weather at the other airport, found by their
// tags. The phone list shows one per tracked flight and the home screen embeds one for its box.
// Main thread only; every row forgets its list when the notice "MyFlightViewControllerDealloc" comes,
// so a row kept in a reuse pool or in the home never reaches a freed list.

#include "core/MyFlight.h"
#include "core/RemoveButton.h"
#include "flights/MyFlightsCellDelegate.h"
#include "info/WeatherItemView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class MyFlightsCell : public ui::TableViewCell {
public:
    static constexpr const char* ReuseIdentifier = "MyFlightsCell";
    static constexpr double Height = 88;
    // Posted (no sender) when a tracked-flight list goes away.
    static constexpr const char* ListDeallocNotification = "MyFlightViewControllerDealloc";

    // Elements found by tag. Pairs are (departure group's, arrival group's).
    enum Tag {
        BackgroundTag = 16,
        FutureMarkTag = 17,
        GateStatusTag = 18,
        GateTag = 19,
        RemoveButtonTag = 20,
        DepartureGroupTag = 21,
        DepartureAirportTag = 22,
        DepartureTimeTag = 23,
        DepartureFlightTag = 24,
        DepartureAirlineTag = 25,
        DepartureHeadingTag = 26,
        CheckInTitleTag = 27,
        CheckInTag = 28,
        ArrivalGroupTag = 31,
        ArrivalAirportTag = 32,
        ArrivalTimeTag = 33,
        ArrivalFlightTag = 34,
        ArrivalAirlineTag = 35,
        ArrivalHeadingTag = 36,
        SymbolTag = 40,
        StatusTag = 411,
        // A mark the home screen hides when it embeds the row.
        HomeHiddenTag = 667788,
    };

    MyFlightsCell();

    // The first top-level view of the interface file "MyFlightsCell", loaded with `owner`.
    static std::shared_ptr<MyFlightsCell> loadFromNib(ui::Responder* owner);
    // Run by the interface file once the row is built: observes the list's dealloc notice and
    // colours the value labels mint.
    void awakeFromNib();

    // Fills the row with the flight. The looks do not depend on `isEditMode`: deleting goes through
    // the table's own editing controls.
    void buildCell(const MyFlightRef& flight, bool isEditMode);
    void clearDelegate() { mDelegate = nullptr; }

    const MyFlightRef& myFlight() const { return mMyFlight; }
    bool isEditMode() const { return mEditing; }
    MyFlightsCellDelegate* delegate() const { return mDelegate; }
    void setDelegate(MyFlightsCellDelegate* delegate) { mDelegate = delegate; }

    // Outlets, connected by the interface file.
    std::shared_ptr<RemoveButton> buttonDelete;
    std::shared_ptr<WeatherItemView> weatherItemView;

    void layoutSubviews() override;
    void setEditing(bool editing, bool animated = false) override;

private:
    // The delete confirmation shows on the app's purple.
    void styleDeleteConfirmation();

    MyFlightRef mMyFlight;
    bool mEditing = false;
    MyFlightsCellDelegate* mDelegate = nullptr;
    foundation::ObserverTokenRef mDeallocToken;
};

// The builder of the interface file "MyFlightsCell" (see MyFlightsCellNib.cpp).
void registerMyFlightsCellNib();
