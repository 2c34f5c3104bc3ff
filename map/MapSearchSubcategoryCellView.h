#pragma once
// The search table's row of a subcategory: a group that opens and closes (its icon shows which,
// a bar at its left edge its mark colour) or a plain subcategory chosen as a whole.
// Main thread only; made from "MapSearchSubcategoryCellView".

#include "map/MapSearchCellView.h"

class MapSearchSubcategoryCellView : public MapSearchCellView {
public:
    explicit MapSearchSubcategoryCellView(std::string reuseIdentifier = SubcategoryReuseIdentifier);

    void awakeFromNib() override;
    void setDataContainer(MapSearchDataContainerRef container) override;

    // Outlet, set by the interface file: shows the group's mark colour, hidden without one.
    std::shared_ptr<ui::View> markColorView;
};
