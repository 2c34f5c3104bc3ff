#include "map/MapDatabaseModel.h"

#include "map/MapCategoryItem.h"
#include "map/MapPOIItem.h"
#include "map/MapSubcategoryItem.h"
#include "map/MapZoneItem.h"

#include <initializer_list>
#include <memory>

namespace {

using store::AttributeType;
using store::Cardinality;
using store::DeleteRule;
using store::EntityDescription;

void addAttributes(EntityDescription& entity, AttributeType type, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        entity.attribute(name, type);
}

// Every child of the abstract MapDataItem carries its code (or place id) and its display name.
EntityDescription dataItem(const char* name)
{
    EntityDescription entity(name);
    entity.attribute("id", AttributeType::Number).attribute("title", AttributeType::Text);
    return entity;
}

} // namespace

store::Model MapDatabaseModel::make()
{
    store::Model model;

    EntityDescription category = dataItem("MapCategoryItem");
    category.attribute("mapArea", AttributeType::Number)
        .relationship({"pois", "MapPOIItem", Cardinality::ToMany, "category", DeleteRule::Nullify})
        .factory([] { return std::make_shared<MapCategoryItem>(); });
    model.add(std::move(category));

    EntityDescription subcategory = dataItem("MapSubcategoryItem");
    addAttributes(subcategory, AttributeType::Number, {"mapArea", "isExpandable", "isTItleDisplayed", "isGateType"});
    subcategory.relationship({"pois", "MapPOIItem", Cardinality::ToMany, "subcategory", DeleteRule::Nullify})
        .factory([] { return std::make_shared<MapSubcategoryItem>(); });
    model.add(std::move(subcategory));

    // Indexed for the lookups a screen makes one after another (a place by id per pin, a gate by
    // its number or through its alias rows); the searches scan, as their text matches would anyway.
    EntityDescription place = dataItem("MapPOIItem");
    addAttributes(place, AttributeType::Text, {"alias", "gateNumberString", "area"});
    addAttributes(place, AttributeType::Number, {"subcategoryId", "mapZoneId", "categoryId", "infoId"});
    place.index({"id"}).index({"gateNumberString"});
    place.relationship({"category", "MapCategoryItem", Cardinality::ToOne, "pois", DeleteRule::Nullify})
        .relationship({"subcategory", "MapSubcategoryItem", Cardinality::ToOne, "pois", DeleteRule::Nullify})
        // Zones keep no list of their places.
        .relationship({"mapZone", "MapZoneItem", Cardinality::ToOne, "", DeleteRule::Nullify})
        .factory([] { return std::make_shared<MapPOIItem>(); });
    model.add(std::move(place));

    // One row per element of a place's alias list, so that a gate is found by an alias as quickly
    // as by its number: `poiId` is the place's id, `mapArea` the area of its subcategory (a place
    // without one is found by no alias). The place's own `alias` stays the truth.
    EntityDescription alias(AliasEntity);
    alias.attribute("name", AttributeType::Text)
        .attribute("poiId", AttributeType::Number)
        .attribute("mapArea", AttributeType::Number)
        .index({"name"});
    model.add(std::move(alias));

    EntityDescription zone("MapZoneItem");
    zone.attribute("id", AttributeType::Number)
        .attribute("title", AttributeType::Text)
        .factory([] { return std::make_shared<MapZoneItem>(); });
    model.add(std::move(zone));
    return model;
}
