// The layout "iPadParkingCell": one price-table row of the tablet parking pane, its eight labels in
// the columns of the pane's table header (zone, type, access, hour, day, one, two, three weeks).

#include "transport/iPadParkingCell.h"

#include "platform/ui/Nib.h"
#include "transport/ParkingLayoutParts.h"

namespace {

constexpr double Height = 30;
constexpr const char* Bold = "Ardane-Bold";
constexpr const char* Regular = "Ardane-Regular";
constexpr auto Right = ui::TextAlignment::Right;
// In tag order.
constexpr ParkingLayoutParts::RowColumn Columns[] = {
    {8, 52, Bold}, {60, 90, Regular}, {150, 214, Regular}, {364, 72, Regular, Right}, {436, 72, Regular, Right},
    {508, 72, Regular, Right}, {580, 72, Regular, Right}, {652, 72, Regular, Right}};

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<iPadParkingCell>();
    ParkingLayoutParts::layOutPriceRow(*cell, 724, Height, 13, Columns);
    return {cell};
}

} // namespace

void registeriPadParkingCellNib()
{
    if (!ui::Nib::exists(iPadParkingCell::NibName))
        ui::Nib::registerBuilder(iPadParkingCell::NibName, build);
}
