// The interface file "MapSearchShowAllCellView": the first row of an open group, indented on the
// group's dark grey, its title alone and the select icon.

#include "map/MapSearchCellLayout.h"

#include "platform/ui/Nib.h"

namespace {

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<MapSearchCellView>(MapSearchCellView::ShowAllReuseIdentifier);
    mapsearchcell::build(*cell, MapSearchCellView::GroupRowLabelX, false, "map_cell_icon_select");
    cell->setBackgroundColor(ui::Color::rgb255(29, 29, 29));
    cell->awakeFromNib();
    return {cell};
}

} // namespace

void registerMapSearchShowAllCellViewNib()
{
    if (!ui::Nib::exists(MapSearchCellView::ShowAllNibName))
        ui::Nib::registerBuilder(MapSearchCellView::ShowAllNibName, build);
}
