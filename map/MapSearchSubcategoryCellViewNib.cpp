// The interface file "MapSearchSubcategoryCellView": a subcategory's title alone, an action icon
// at the right and, at the left edge, a 5-point bar for a group's mark colour.

#include "map/MapSearchCellLayout.h"
#include "map/MapSearchSubcategoryCellView.h"

#include "platform/ui/Nib.h"

namespace {

constexpr double MarkWidth = 5;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<MapSearchSubcategoryCellView>(MapSearchCellView::SubcategoryReuseIdentifier);
    mapsearchcell::build(*cell, MapSearchCellView::GroupRowLabelX, false, "map_cell_icon_select");
    auto mark = cell->contentView()->addSubview(
        std::make_shared<ui::View>(ui::Rect{0, 0, MarkWidth, mapsearchcell::Height - 1}));
    mark->setAutoresizingMask(ui::AutoresizingFlexibleHeight);
    mark->setHidden(true);
    cell->markColorView = mark;
    cell->awakeFromNib();
    return {cell};
}

} // namespace

void registerMapSearchSubcategoryCellViewNib()
{
    if (!ui::Nib::exists(MapSearchCellView::SubcategoryNibName))
        ui::Nib::registerBuilder(MapSearchCellView::SubcategoryNibName, build);
}
