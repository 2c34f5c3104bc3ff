// The interface file "TaxiRentalCell": a 55-point row on a clear background with the firm's name
// over its number at the left and the round call button at the right. Its owner is the cell it
// fills; the button reports to the cell.

#include "transport/TaxiRentalCell.h"

#include "platform/ui/Nib.h"
#include "transport/FirmRow.h"

namespace {

constexpr double Width = 320, Height = 55;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto* cell = dynamic_cast<TaxiRentalCell*>(owner);
    if (!cell)
        return {};
    auto parts = FirmRow::layOut(*cell, {Width, Height}, {16, 8, Width - 80, 20}, {16, 29, Width - 80, 18});
    cell->nameLabel = parts.name;
    cell->phoneLabel = parts.phone;
    ui::Button* button = parts.call.get();
    parts.call->addTarget(cell, [cell, button](ui::Control&) { cell->phoneButtonPressed(*button); },
                          ui::ControlEventTouchUpInside);
    cell->phoneButton = parts.call;
    return {};
}

} // namespace

void registerTaxiRentalCellNib()
{
    if (!ui::Nib::exists("TaxiRentalCell"))
        ui::Nib::registerBuilder("TaxiRentalCell", build);
}
