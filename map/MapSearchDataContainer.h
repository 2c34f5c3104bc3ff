#pragma once
// One row of the map's search lists: a subcategory (a plain one, or a group that opens and closes),
// a group's show-all row, or a place, with the place ids that choosing the row shows on the map.
// Main thread only: it holds a record of the map store's main-thread context.

#include "map/MapDataItem.h"
#include "map/MapSubcategoryItem.h"
#include "platform/ui/Color.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MapSearchDataContainer {
public:
    // Row height in points of every row that is shown.
    static constexpr double RowHeight = 53.0;

    // A row for a subcategory or a place (initWithMapDataItem): a subcategory marked expandable
    // becomes a closed group with the mark colour of its code.
    static std::shared_ptr<MapSearchDataContainer> createWithMapDataItem(MapDataItemRef dataItem);
    // The show-all row of a group, titled `titleString` ("search.output.show_all" unless told);
    // nullptr for an item that is no subcategory.
    static std::shared_ptr<MapSearchDataContainer> createShowAllContainerWithMapDataItem(MapDataItemRef dataItem);
    static std::shared_ptr<MapSearchDataContainer> createShowAllContainerWithMapDataItem(MapDataItemRef dataItem,
                                                                                       std::string titleString);
    explicit MapSearchDataContainer(MapDataItemRef dataItem);

    // The ids of all places of the subcategory, in no set order.
    static std::vector<std::int64_t> makePOIIdListWithDataItem(MapSubcategoryItem& subcategory);

    const MapDataItemRef& dataItem() const { return mDataItem; }
    std::string titleString;
    bool canBeExpanded() const { return mCanBeExpanded; }
    // Rows that are no group stay expanded.
    bool isExpanded() const { return mIsExpanded; }
    const std::vector<std::int64_t>& poiIDList() const { return mPoiIDList; }
    // The group row this row belongs to.
    std::weak_ptr<MapSearchDataContainer> parentContainer;
    std::optional<ui::Color> markColor() const { return mMarkColor; }
    bool isShowAllItem() const { return mIsShowAllItem; }
    bool isSearchResult() const { return mIsSearchResult; }
    // A search result never expands.
    void setIsSearchResult(bool isSearchResult);
    // A gate of the gates tab.
    bool isGate = false;

    // RowHeight, or 0 while the row's group is closed.
    double cellHeight() const;
    // Opens or closes a group; nothing for other rows.
    void tapForExpand();
    std::vector<std::int64_t> tapForSelect() const { return mPoiIDList; }

private:
    MapDataItemRef mDataItem;
    bool mCanBeExpanded = false;
    bool mIsExpanded = true;
    std::vector<std::int64_t> mPoiIDList;
    std::optional<ui::Color> mMarkColor;
    bool mIsShowAllItem = false;
    bool mIsSearchResult = false;
};
using MapSearchDataContainerRef = std::shared_ptr<MapSearchDataContainer>;
