#pragma once
// One tracked flight on the tablet: direction, airline and number, airport, scheduled time,
// check-in, gate and status, the booking reference with its editor, the weather at the other
// airport, and share and remove buttons for the list. Rows of the tracked-flight list and the
// content of the flight screen's tracked-flight panel. Main thread only; an open reference editor
// is dismissed and forgets the cell when the cell goes.

#include "core/MyFlight.h"
#include "info/WeatherItemView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class iPadMyFlightCell : public ui::TableViewCell, public ui::AlertViewDelegate {
public:
    static constexpr const char* ReuseIdentifier = "iPadMyFlightCell";
    static constexpr double Height = 130;
    // The direction symbol's picture view.
    static constexpr int SymbolTag = 40;

    iPadMyFlightCell();
    ~iPadMyFlightCell() override;

    // The first top-level view of the interface file "iPadMyFlightCell", loaded with `owner`.
    static std::shared_ptr<iPadMyFlightCell> loadFromNib(ui::Responder* owner);
    // Run by the interface file once the cell is built: button titles and the reference line.
    void awakeFromNib();

    // Fills the cell with the flight (nullptr leaves it as it is).
    void setMyFlight(MyFlightRef myFlight);
    const MyFlightRef& myFlight() const { return mMyFlight; }

    // The add and change buttons' action: the reference editor with the flight's reference.
    void addReferenceButtonAction();
    void _presentAlertWIthTextField(const std::string& text);
    // The editor while it is open, else nullptr.
    ui::AlertView* alertView() const { return _alertView.get(); }
    void didDismissWithButtonIndex(ui::AlertView& alertView, int buttonIndex) override;

    void layoutSubviews() override;
    void setEditing(bool editing, bool animated = false) override;

    // Outlets, connected by the interface file.
    std::shared_ptr<ui::ImageView> flightIconImageView;
    std::shared_ptr<ui::Label> airlineLabel;
    std::shared_ptr<ui::Label> flightIdLabel;
    std::shared_ptr<ui::Label> airportNameLabel;
    std::shared_ptr<ui::Label> directionLabel;
    std::shared_ptr<ui::Label> dateLabel;
    std::shared_ptr<ui::Label> checkinTitleLabel;
    std::shared_ptr<ui::Label> checkinLabel;
    std::shared_ptr<ui::Label> gateLabel;
    std::shared_ptr<ui::Label> gateStatusLabel;
    std::shared_ptr<ui::Label> remarkLabel;
    std::shared_ptr<ui::Label> referenceTitleLabel;
    std::shared_ptr<ui::Label> referenceLabel;
    std::shared_ptr<ui::Button> addReferenceButton;
    std::shared_ptr<ui::Button> editReferenceButton;
    std::shared_ptr<ui::Button> shareButton;
    std::shared_ptr<ui::Button> removeButton;
    std::shared_ptr<ui::View> rightView;
    std::shared_ptr<WeatherItemView> weatherItemView;

private:
    // The reference line: the value and its change button, or the add button.
    void showReference(const std::string& reference);
    // The delete confirmation shows on the app's purple.
    void styleDeleteConfirmation();

    MyFlightRef mMyFlight;
    // Found once when the cell is built: list buttons carry row numbers as tags, which could match.
    ui::ImageView* mSymbolImageView = nullptr;
    std::shared_ptr<ui::AlertView> _alertView;
};

// The builder of the interface file "iPadMyFlightCell" (see iPadMyFlightCellNib.cpp).
void registeriPadMyFlightCellNib();
