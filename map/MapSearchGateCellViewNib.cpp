// The interface file "MapSearchGateCellView": a gate's name over its zone, at the row's own
// indent, with the select icon.

#include "map/MapSearchCellLayout.h"
#include "map/MapSearchPOICellView.h"

#include "platform/ui/Nib.h"

namespace {

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<MapSearchPOICellView>(MapSearchCellView::GateReuseIdentifier);
    mapsearchcell::build(*cell, MapSearchCellView::OwnRowLabelX, true, "map_cell_icon_select");
    cell->awakeFromNib();
    return {cell};
}

} // namespace

void registerMapSearchGateCellViewNib()
{
    if (!ui::Nib::exists(MapSearchCellView::GateNibName))
        ui::Nib::registerBuilder(MapSearchCellView::GateNibName, build);
}
