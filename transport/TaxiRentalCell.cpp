/*
 * Builds a cell from its interface file and passes presses of its call button on to the delegate.
 */
#include "transport/TaxiRentalCell.h"

#include "platform/ui/Nib.h"
#include "transport/TaxiRentalCellDelegate.h"

TaxiRentalCell::TaxiRentalCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier))
{
}

std::shared_ptr<TaxiRentalCell> TaxiRentalCell::make(std::string reuseIdentifier)
{
    // The builder has to be registered before load() asks for it by name; repeated calls register
    // nothing new.
    registerTaxiRentalCellNib();
    auto cell = std::make_shared<TaxiRentalCell>(std::move(reuseIdentifier));
    ui::Nib::load("TaxiRentalCell", cell.get());
    return cell;
}

void TaxiRentalCell::phoneButtonPressed(ui::Button& sender)
{
    if (delegate)
        delegate->taxiRentalCell(*this, sender);
}
