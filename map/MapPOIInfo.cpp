/*
 * Turns one shop object of the catalogue into a plain record. Both constructors end in parseData,
 * which reads the id first and stops there without one, leaving the other fields empty.
 */
#include "map/MapPOIInfo.h"

#include "core/OperatorWebSite.h"
#include "core/PictureAddress.h"
#include "map/MapDataItem.h"
#include "platform/foundation/PercentEscape.h"

namespace {

std::string textOf(const foundation::Value& value)
{
    return value.stringValue();
}

} // namespace

MapPOIInfo::MapPOIInfo(const foundation::Value& shop)
    : MapPOIInfo(shop, configuredWebSiteAddress())
{
}

MapPOIInfo::MapPOIInfo(const foundation::Value& shop, std::string_view webSiteAddress)
{
    parseData(shop, webSiteAddress);
}

std::string MapPOIInfo::configuredWebSiteAddress()
{
    return OperatorWebSite::address();
}

void MapPOIInfo::parseData(const foundation::Value& shop, std::string_view webSiteAddress)
{
    poiId = MapDataItem::integerFromValue(shop["id"]);
    if (!poiId)
        return;
    name = textOf(shop["name"]);
    poi_description = textOf(shop["description"]);
    phone = textOf(shop["phone"]);
    // If there is no array here, the place simply has no hours; entries that are not dictionaries
    // are skipped.
    if (const auto* hours = shop["openinghours"]["openinghour"].array()) {
        for (const foundation::Value& hour : *hours) {
            if (hour.isDictionary())
                openingHours.push_back({textOf(hour["day"]), textOf(hour["time"])});
        }
    }
    if (const auto* products = shop["products"]["product"].array()) {
        for (const foundation::Value& product : *products) {
            const std::string* listed = product["productimage"].string();
            // A missing or unresolved picture adds nothing, so images can be shorter than the
            // product list and its positions do not match the products'. Escaping comes last, on
            // the whole address.
            std::string address = listed ? PictureAddress::resolve(*listed, webSiteAddress) : std::string();
            if (!address.empty())
                images.push_back(foundation::escapeURLString(address));
        }
    }
}
