#pragma once
// One place of the terminal map (a shop, a gate, a toilet) read from a map service's feature,
// linked to its subcategory and zone of the same area. A record of the map store: used only on
// the thread of its context.

#include "map/MapDataItem.h"
#include "platform/map/Feature.h"

#include <memory>
#include <string>
#include <string_view>

class MapCategoryItem;
class MapSubcategoryItem;
class MapZoneItem;

class MapPOIItem : public MapDataItem {
public:
    // The feature attributes read; the language-dependent ones end in the map's language postfix.
    static constexpr const char* PoiIDAttribute = "POIID";
    static constexpr const char* TitleAttributePrefix = "NAVN_";
    static constexpr const char* AliasAttributePrefix = "ALIAS_LISTE_";
    static constexpr const char* SubcategoryAttributePrefix = "SUB_KATEGORI_";
    static constexpr const char* ZoneAttributePrefix = "OMRADE_";
    static constexpr const char* InfoIDAttributePrefix = "INFOID_";

    // Inserts the place of a feature with the attributes of that postfix ("NORSK" or "ENGELSK").
    // No record (nullptr) for a feature whose "POIID" is no id (see integerFromValue); an attribute
    // that is null or of the wrong kind is left unset. Links are the import's work.
    static std::shared_ptr<MapPOIItem> createWithData(const map::FeatureRef& data, store::Context& context,
                                                      std::string_view languagePostfix);
    // As above with the map module's content language.
    static std::shared_ptr<MapPOIItem> createWithData(const map::FeatureRef& data, store::Context& context);

    // "|"-separated search names.
    std::optional<std::string> alias() const { return text("alias"); }
    std::optional<std::int64_t> subcategoryId() const { return number("subcategoryId"); }
    std::optional<std::int64_t> mapZoneId() const { return number("mapZoneId"); }
    std::optional<std::int64_t> categoryId() const { return number("categoryId"); }
    // The key of the place's details in the airport service's shop list.
    std::optional<std::int64_t> infoId() const { return number("infoId"); }
    // For a gate, the gate number the feed uses (such as "F12"); unset for other places.
    std::optional<std::string> gateNumberString() const { return text("gateNumberString"); }
    std::optional<std::string> area() const { return text("area"); }

    std::shared_ptr<MapCategoryItem> category();
    std::shared_ptr<MapSubcategoryItem> subcategory();
    std::shared_ptr<MapZoneItem> mapZone();
    void setCategory(const std::shared_ptr<MapCategoryItem>& category);
    void setSubcategory(const std::shared_ptr<MapSubcategoryItem>& subcategory);
    void setMapZone(const std::shared_ptr<MapZoneItem>& zone);

    // The line under the place's name: "<subcategory> / <zone>" when both have a title, else the
    // one that has, else "".
    std::string categoryFullString();
};
using MapPOIItemRef = std::shared_ptr<MapPOIItem>;
