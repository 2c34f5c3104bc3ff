// The layout "IPadParkingPriceTableViewCell": one row of the tablet parking pane's calculator table,
// its four labels in the columns of the calculator's header (zone, type, access, price).

#include "transport/IPadParkingPriceTableViewCell.h"

#include "platform/ui/Nib.h"
#include "transport/ParkingLayoutParts.h"

namespace {

constexpr double Height = 24;
constexpr const char* Bold = "Ardane-Bold";
constexpr const char* Regular = "Ardane-Regular";
// In tag order.
constexpr ParkingLayoutParts::RowColumn Columns[] = {
    {6, 44, Bold}, {50, 70, Regular}, {120, 194, Regular}, {314, 74, Bold, ui::TextAlignment::Right}};

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<IPadParkingPriceTableViewCell>();
    ParkingLayoutParts::layOutPriceRow(*cell, 394, Height, 12, Columns);
    return {cell};
}

} // namespace

void registerIPadParkingPriceTableViewCellNib()
{
    if (!ui::Nib::exists(IPadParkingPriceTableViewCell::NibName))
        ui::Nib::registerBuilder(IPadParkingPriceTableViewCell::NibName, build);
}
