/*
 * Turns a coded value of the map services into a subcategory record of the given context, and
 * reads its related places back as typed items.
 */
#include "map/MapSubcategoryItem.h"

#include "core/CoreDataUtils.h"
#include "map/MapPOIItem.h"
#include "platform/foundation/Log.h"
#include "platform/store/Context.h"

std::shared_ptr<MapSubcategoryItem> MapSubcategoryItem::createWithData(const foundation::Value& data, int mapType,
                                                                       store::Context& context)
{
    // Checked before the insert, so a value without a code leaves no half-filled record behind in
    // the context.
    auto code = codeOf(data);
    if (!code) {
        foundation::logError("+[MapSubcategoryItem createWithData:andMapType:inContext:]",
                             "a coded value without a code");
        return nullptr;
    }
    auto item = std::dynamic_pointer_cast<MapSubcategoryItem>(context.insert("MapSubcategoryItem"));
    if (!item)
        return nullptr;
    item->setCodedValue(*code, data);
    item->setValue("mapArea", mapType);
    return item;
}

std::vector<std::shared_ptr<MapPOIItem>> MapSubcategoryItem::pois()
{
    return CoreDataUtils::as<MapPOIItem>(related("pois"));
}
