// The interface file "MapSearchPOICellView": a place's name over its category line, indented as
// inside a group, with the select icon.

#include "map/MapSearchCellLayout.h"
#include "map/MapSearchPOICellView.h"

#include "platform/ui/Nib.h"

namespace {

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<MapSearchPOICellView>(MapSearchCellView::POIReuseIdentifier);
    mapsearchcell::build(*cell, MapSearchCellView::GroupRowLabelX, true, "map_cell_icon_select");
    cell->awakeFromNib();
    return {cell};
}

} // namespace

void registerMapSearchPOICellViewNib()
{
    if (!ui::Nib::exists(MapSearchCellView::POINibName))
        ui::Nib::registerBuilder(MapSearchCellView::POINibName, build);
}
