/*
 * Builds a place record from a map feature and gives typed access to its links. createWithData
 * stores plain values and the ids of subcategory and zone; the links themselves are set separately
 * through the setters. categoryFullString reads those links, so it gives an empty text until one
 * of them leads to a title.
 */
#include "map/MapPOIItem.h"

#include "map/MapBundle.h"
#include "map/MapCategoryItem.h"
#include "map/MapSubcategoryItem.h"
#include "map/MapZoneItem.h"
#include "platform/store/Context.h"

namespace {

foundation::Value textOrNull(const foundation::Value& value)
{
    return value.isString() ? value : foundation::Value();
}

foundation::Value integerOrNull(const foundation::Value& value)
{
    // Stores the parsed number, not the raw value, so the id fields hold one kind of value or
    // null.
    auto number = MapDataItem::integerFromValue(value);
    return number ? foundation::Value(*number) : foundation::Value();
}

} // namespace

std::shared_ptr<MapPOIItem> MapPOIItem::createWithData(const map::FeatureRef& data, store::Context& context)
{
    return createWithData(data, context, MapBundle::sharedInstance().languagePostfix());
}

std::shared_ptr<MapPOIItem> MapPOIItem::createWithData(const map::FeatureRef& data, store::Context& context,
                                                       std::string_view languagePostfix)
{
    if (!data)
        return nullptr;
    // Checked before the insert, so a feature without a usable id leaves no half-filled record in
    // the context.
    auto id = integerFromValue(data->attribute(PoiIDAttribute));
    if (!id)
        return nullptr;
    auto item = std::dynamic_pointer_cast<MapPOIItem>(context.insert("MapPOIItem"));
    if (!item)
        return nullptr;
    // An import reads thousands of features with one postfix: its names are made once per thread.
    thread_local std::string postfix;
    thread_local std::string title, alias, subcategory, zone, infoID;
    // The empty title marks a thread's first call, when an empty postfix would otherwise match and
    // leave the names unbuilt. With "NORSK" the title is read from "NAVN_NORSK" and the details id
    // from "INFOID_NORSK"; another postfix rebuilds all five names.
    if (postfix != languagePostfix || title.empty()) {
        postfix = languagePostfix;
        title = TitleAttributePrefix + postfix;
        alias = AliasAttributePrefix + postfix;
        subcategory = SubcategoryAttributePrefix + postfix;
        zone = ZoneAttributePrefix + postfix;
        infoID = InfoIDAttributePrefix + postfix;
    }
    item->setValue("id", *id);
    item->setValue("title", textOrNull(data->attribute(title)));
    item->setValue("alias", textOrNull(data->attribute(alias)));
    item->setValue("subcategoryId", integerOrNull(data->attribute(subcategory)));
    item->setValue("mapZoneId", integerOrNull(data->attribute(zone)));
    item->setValue("infoId", integerOrNull(data->attribute(infoID)));
    return item;
}

std::shared_ptr<MapCategoryItem> MapPOIItem::category()
{
    // The cast gives nullptr when there is no link or the linked record is of another class; the
    // next two getters work alike.
    return std::dynamic_pointer_cast<MapCategoryItem>(relatedOne("category"));
}

std::shared_ptr<MapSubcategoryItem> MapPOIItem::subcategory()
{
    return std::dynamic_pointer_cast<MapSubcategoryItem>(relatedOne("subcategory"));
}

std::shared_ptr<MapZoneItem> MapPOIItem::mapZone()
{
    return std::dynamic_pointer_cast<MapZoneItem>(relatedOne("mapZone"));
}

void MapPOIItem::setCategory(const std::shared_ptr<MapCategoryItem>& category)
{
    setRelatedOne("category", category);
}

void MapPOIItem::setSubcategory(const std::shared_ptr<MapSubcategoryItem>& subcategory)
{
    setRelatedOne("subcategory", subcategory);
}

void MapPOIItem::setMapZone(const std::shared_ptr<MapZoneItem>& zone)
{
    setRelatedOne("mapZone", zone);
}

std::string MapPOIItem::categoryFullString()
{
    auto group = subcategory();
    auto zone = mapZone();
    std::optional<std::string> groupTitle = group ? group->title() : std::nullopt;
    std::optional<std::string> zoneTitle = zone ? zone->title() : std::nullopt;
    // The test is whether a title is set, not how long it is. "Shops" and "Hall A" give "Shops /
    // Hall A"; with no zone title the result is "Shops".
    if (groupTitle && zoneTitle)
        return *groupTitle + " / " + *zoneTitle;
    if (zoneTitle)
        return *zoneTitle;
    return groupTitle.value_or("");
}
