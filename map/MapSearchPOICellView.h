#pragma once
// The search table's row of a place or a gate: the name over its category line (for a gate its
// zone) in capitals; black for a row of its own, dark grey and indented inside an open group.
// Main thread only; made from "MapSearchPOICellView" or "MapSearchGateCellView".

#include "map/MapSearchCellView.h"

class MapSearchPOICellView : public MapSearchCellView {
public:
    using MapSearchCellView::MapSearchCellView;

    void awakeFromNib() override;
    void setDataContainer(MapSearchDataContainerRef container) override;
};
