#pragma once
// A subcategory of places in one area of the map (Gate, Cafe, ...), from a coded value of the map
// services; some are shown as expandable groups, some hold gates. A record of the map store: used
// only on the thread of its context.

#include "map/MapDataItem.h"

#include <memory>
#include <vector>

class MapPOIItem;

class MapSubcategoryItem : public MapDataItem {
public:
    // Inserts the record of a coded value for the map type; nullptr (logged) when the value has no
    // code. The flags are not set here: the import sets them from its lists of codes.
    static std::shared_ptr<MapSubcategoryItem> createWithData(const foundation::Value& data, int mapType,
                                                              store::Context& context);

    // The map type it was imported for.
    std::optional<std::int64_t> mapArea() const { return number("mapArea"); }
    // YES for the groups of detailed subcategories, otherwise unset.
    std::optional<bool> isExpandable() const { return flag("isExpandable"); }
    // NO for those same groups, otherwise unset.
    std::optional<bool> isTItleDisplayed() const { return flag("isTItleDisplayed"); }
    std::optional<bool> isGateType() const { return flag("isGateType"); }
    void setIsExpandable(bool expandable) { setValue("isExpandable", expandable); }
    void setIsTItleDisplayed(bool displayed) { setValue("isTItleDisplayed", displayed); }
    void setIsGateType(bool gate) { setValue("isGateType", gate); }

    std::vector<std::shared_ptr<MapPOIItem>> pois();
};
using MapSubcategoryItemRef = std::shared_ptr<MapSubcategoryItem>;
