#pragma once
// A category of one area of the map, from a coded value of the map services (the map view sends
// none today, so the store holds no categories). A record of the map store: used only on the
// thread of its context.

#include "map/MapDataItem.h"

#include <memory>
#include <vector>

class MapPOIItem;

class MapCategoryItem : public MapDataItem {
public:
    // Inserts the record of a coded value for the map type; nullptr (logged) when the value has no
    // code.
    static std::shared_ptr<MapCategoryItem> createWithData(const foundation::Value& data, int mapType,
                                                           store::Context& context);

    // The map type it was imported for.
    std::optional<std::int64_t> mapArea() const { return number("mapArea"); }
    std::vector<std::shared_ptr<MapPOIItem>> pois();
};
using MapCategoryItemRef = std::shared_ptr<MapCategoryItem>;
