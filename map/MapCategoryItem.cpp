/*
 * Turns a coded value of the map services into a stored category and reads back the places linked
 * to it. The code is checked before anything is inserted, so a rejected value leaves no record
 * behind, and a returned category has its id set.
 */
#include "map/MapCategoryItem.h"

#include "core/CoreDataUtils.h"
#include "map/MapPOIItem.h"
#include "platform/foundation/Log.h"
#include "platform/store/Context.h"

std::shared_ptr<MapCategoryItem> MapCategoryItem::createWithData(const foundation::Value& data, int mapType,
                                                                 store::Context& context)
{
    auto code = codeOf(data);
    if (!code) {
        foundation::logError("+[MapCategoryItem createWithData:andMapType:inContext:]", "a coded value without a code");
        return nullptr;
    }
    auto item = std::dynamic_pointer_cast<MapCategoryItem>(context.insert("MapCategoryItem"));
    if (!item)
        return nullptr;
    item->setCodedValue(*code, data);
    // The area is part of the record, since both areas share one store.
    item->setValue("mapArea", mapType);
    return item;
}

std::vector<std::shared_ptr<MapPOIItem>> MapCategoryItem::pois()
{
    return CoreDataUtils::as<MapPOIItem>(related("pois"));
}
