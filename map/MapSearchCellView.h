#pragma once
// A row of the map's search table: it keeps its row's container and shows the row's title. Made
// from the interface file of its kind of row (a group or subcategory, a group's show-all row, a
// gate of the gates tab, a place), which the class picks from the container; this class itself
// serves the show-all row. Main thread only; reused by the table under its reuse identifier.

#include "map/MapSearchDataContainer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class MapSearchCellView : public ui::TableViewCell {
public:
    static constexpr const char* ShowAllNibName = "MapSearchShowAllCellView";
    static constexpr const char* ShowAllReuseIdentifier = "mapSearchShowAllCellView";
    static constexpr const char* SubcategoryNibName = "MapSearchSubcategoryCellView";
    static constexpr const char* SubcategoryReuseIdentifier = "mapSearchSubcategoryCellView";
    static constexpr const char* GateNibName = "MapSearchGateCellView";
    static constexpr const char* GateReuseIdentifier = "mapSearchGateCellView";
    static constexpr const char* POINibName = "MapSearchPOICellView";
    static constexpr const char* POIReuseIdentifier = "mapSearchPOICellView";
    // Where the labels start for a row of its own, and for a row inside an open group.
    static constexpr double OwnRowLabelX = 12;
    static constexpr double GroupRowLabelX = 23;

    explicit MapSearchCellView(std::string reuseIdentifier = ShowAllReuseIdentifier);

    // A subcategory's show-all row, another subcategory, a gate of the gates tab, any other place.
    static std::string reuseIdentifierWithDataContainer(const MapSearchDataContainer& container);
    // A new row from the interface file of the container's kind; nullptr when that file gives none.
    static std::shared_ptr<MapSearchCellView> createCellWithDataContainer(const MapSearchDataContainer& container);

    // What loading from the interface file ends with.
    virtual void awakeFromNib();
    virtual void setDataContainer(MapSearchDataContainerRef container);
    const MapSearchDataContainerRef& dataContainer() const { return mDataContainer; }

    // Outlets, set by the interface file.
    std::shared_ptr<ui::Label> categoryLabel;
    std::shared_ptr<ui::Label> itemTitleLabel;
    std::shared_ptr<ui::ImageView> actionIconImage;

protected:
    // Both labels from x on, keeping their widths' right ends.
    void setLabelsX(double x);

    MapSearchDataContainerRef mDataContainer;
};
