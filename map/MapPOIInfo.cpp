#include "map/MapPOIInfo.h"

#include "core/OperatorWebSite.h"
#include "map/MapDataItem.h"
#include "platform/foundation/PercentEscape.h"

namespace {

std::string textOf(const foundation::Value& value)
{
    return value.stringValue();
}

// A catalogue path is appended to the site's address, so only a path may follow it: "@other.host/x"
// or "evil.com" appended to "http://site" would name another server.
bool isSitePath(std::string_view path)
{
    return path.starts_with('/');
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
    if (const auto* hours = shop["openinghours"]["openinghour"].array()) {
        for (const foundation::Value& hour : *hours) {
            if (hour.isDictionary())
                openingHours.push_back({textOf(hour["day"]), textOf(hour["time"])});
        }
    }
    if (webSiteAddress.empty())
        return;
    if (const auto* products = shop["products"]["product"].array()) {
        for (const foundation::Value& product : *products) {
            const std::string* path = product["productimage"].string();
            if (path && isSitePath(*path))
                images.push_back(foundation::escapeURLString(std::string(webSiteAddress) + *path));
        }
    }
}
