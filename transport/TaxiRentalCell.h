#pragma once
// One firm in the phone's taxi or car-rental list: its name, its number and a call button that
// reports to the delegate; the tag holds the row index. Main thread only; made by the table with
// make(), which fills it from the interface file "TaxiRentalCell".

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class TaxiRentalCellDelegate;

class TaxiRentalCell : public ui::TableViewCell {
public:
    explicit TaxiRentalCell(std::string reuseIdentifier);

    // A cell with the identifier its table dequeues it by, its outlets connected by the layout.
    static std::shared_ptr<TaxiRentalCell> make(std::string reuseIdentifier);

    // Forwards to the delegate, when one is set.
    void phoneButtonPressed(ui::Button& sender);

    // Not owned.
    TaxiRentalCellDelegate* delegate = nullptr;

    // Outlets.
    std::shared_ptr<ui::Label> nameLabel;
    std::shared_ptr<ui::Label> phoneLabel;
    std::shared_ptr<ui::Button> phoneButton;
};

// The builder of the interface file "TaxiRentalCell" (see TaxiRentalCellNib.cpp): its owner is the
// cell it fills.
void registerTaxiRentalCellNib();
