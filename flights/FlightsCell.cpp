/*
 * Creates board rows from the interface file, registering its builder first so that the load can
 * find it.
 */
#include "flights/FlightsCell.h"

#include "platform/ui/Nib.h"

FlightsCell::FlightsCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

std::shared_ptr<FlightsCell> FlightsCell::loadFromNib(ui::Responder* owner)
{
    registerFlightsCellNib();
    return std::dynamic_pointer_cast<FlightsCell>(ui::Nib::loadFirst("FlightsCell", owner));
}
