/*
 * Turns a map data item into a row with its title, its place ids and its open or closed state.
 * Subcategories collect the ids of their places, while a place carries just its own. Rows inside a
 * group hold a weak link to the group's row and take their height from its state, so tapForExpand
 * on the group alone shows or hides them.
 */
#include "map/MapSearchDataContainer.h"

#include "map/MapLocalization.h"
#include "map/MapPOIItem.h"

#include <unordered_map>

namespace {

// The mark colours of the groups, by subcategory code.
const std::unordered_map<std::int64_t, ui::Color>& markColors()
{
    static const std::unordered_map<std::int64_t, ui::Color> colors{
        {12, ui::Color::rgb255(26, 237, 199)},
        {32, ui::Color::rgb255(242, 189, 5)},
        {33, ui::Color::rgb255(104, 10, 144)},
    };
    return colors;
}

} // namespace

std::shared_ptr<MapSearchDataContainer> MapSearchDataContainer::createWithMapDataItem(MapDataItemRef dataItem)
{
    return std::make_shared<MapSearchDataContainer>(std::move(dataItem));
}

std::shared_ptr<MapSearchDataContainer> MapSearchDataContainer::createShowAllContainerWithMapDataItem(MapDataItemRef dataItem)
{
    return createShowAllContainerWithMapDataItem(std::move(dataItem), MapLocalization::text("search.output.show_all"));
}

std::shared_ptr<MapSearchDataContainer> MapSearchDataContainer::createShowAllContainerWithMapDataItem(MapDataItemRef dataItem,
                                                                                                    std::string titleString)
{
    auto subcategory = std::dynamic_pointer_cast<MapSubcategoryItem>(dataItem);
    if (!subcategory)
        return nullptr;
    // Built from null so that the constructor returns early. Given the item, it would make this
    // row a closed group with a mark colour; this way it keeps the defaults, not expandable and
    // expanded.
    auto container = std::make_shared<MapSearchDataContainer>(nullptr);
    container->mDataItem = std::move(dataItem);
    container->titleString = std::move(titleString);
    container->mPoiIDList = makePOIIdListWithDataItem(*subcategory);
    container->mIsShowAllItem = true;
    return container;
}

MapSearchDataContainer::MapSearchDataContainer(MapDataItemRef dataItem)
    : mDataItem(std::move(dataItem))
{
    if (!mDataItem)
        return;
    if (auto subcategory = std::dynamic_pointer_cast<MapSubcategoryItem>(mDataItem)) {
        mPoiIDList = makePOIIdListWithDataItem(*subcategory);
        // An unset flag counts as not expandable, which leaves a plain row without a mark colour.
        if (subcategory->isExpandable().value_or(false)) {
            mCanBeExpanded = true;
            mIsExpanded = false;
            if (auto code = subcategory->id()) {
                auto color = markColors().find(*code);
                if (color != markColors().end())
                    mMarkColor = color->second;
            }
        }
    } else if (auto id = mDataItem->id()) {
        // A place without an id keeps an empty list.
        mPoiIDList = {*id};
    }
    titleString = mDataItem->title().value_or("");
}

std::vector<std::int64_t> MapSearchDataContainer::makePOIIdListWithDataItem(MapSubcategoryItem& subcategory)
{
    std::vector<std::int64_t> ids;
    for (const auto& place : subcategory.pois())
        if (auto id = place->id())
            ids.push_back(*id);
    return ids;
}

void MapSearchDataContainer::setIsSearchResult(bool isSearchResult)
{
    mIsSearchResult = isSearchResult;
    if (isSearchResult) {
        // Turns a group into a plain row. Passing false later changes only the flag and does not
        // make it a group again.
        mCanBeExpanded = false;
        mIsExpanded = true;
    }
}

double MapSearchDataContainer::cellHeight() const
{
    // A row with no parent, or whose parent is gone, has full height. Under a closed group it is
    // 0, and 53 after the group's tapForExpand.
    auto parent = parentContainer.lock();
    return !parent || parent->isExpanded() ? RowHeight : 0.0;
}

void MapSearchDataContainer::tapForExpand()
{
    if (mCanBeExpanded)
        mIsExpanded = !mIsExpanded;
}
