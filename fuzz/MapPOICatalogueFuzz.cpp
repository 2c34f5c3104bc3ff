// A shop catalogue reply read into the place details table as the details download does: whatever
// the reply holds, every shop with a usable id is found under that id (the last such shop wins),
// no record comes from anything else, and every picture address stays on the web site unless the
// product itself gives a whole web address.
//
// Input: {"shoplist":{"shop":[{"id", "name", "openinghours":{"openinghour":[...]}, "products":{"product":[...]}}]}}

#include "fuzz/FuzzSupport.h"

#include "core/PictureAddress.h"
#include "map/MapDataItem.h"
#include "map/MapPOIDetailsManager.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/PercentEscape.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr const char* Site = "http://site.example";

MapPOIDetailsManager& manager()
{
    static auto* instance = [] {
        MapPOIDetailsManager::Source source;
        source.servicesHost = "https://services.example";
        source.language = "en";
        source.webSiteAddress = Site;
        return new MapPOIDetailsManager(source); // never started: only its parse runs
    }();
    return *instance;
}

std::size_t listSize(const foundation::Value& value)
{
    const auto* list = value.array();
    return list ? list->size() : 0;
}

void checkRecord(const MapPOIInfo& info, const foundation::Value& shop)
{
    if (info.openingHours.size() > listSize(shop["openinghours"]["openinghour"]))
        FuzzSupport::fail("more opening hours than the shop lists");
    if (info.images.size() > listSize(shop["products"]["product"]))
        FuzzSupport::fail("more pictures than the shop has products");
    const std::string prefix = std::string(Site) + "/";
    std::vector<std::string> listedAddresses;
    if (const auto* products = shop["products"]["product"].array())
        for (const foundation::Value& product : *products)
            if (const std::string* listed = product["productimage"].string())
                listedAddresses.push_back(foundation::escapeURLString(PictureAddress::resolve(*listed, "")));
    for (const std::string& image : info.images)
        if (!image.starts_with(prefix) && std::ranges::find(listedAddresses, image) == listedAddresses.end())
            FuzzSupport::fail("a picture address leaves the web site");
    if (shop["name"].isString() && info.name != *shop["name"].string())
        FuzzSupport::fail("the record's name is not the shop's");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MapPOIDetailsManager& details = manager();
    auto reply = foundation::JSONSerialization::JSONObjectWithData(FuzzSupport::text(data, size),
                                                                   foundation::JSONSerialization::TopLevel::Object);
    if (!reply) {
        details.parsingPOIDictionary(foundation::Value(foundation::Dictionary{}));
        return 0;
    }
    bool isCatalogue = details.parsingPOIDictionary(*reply);
    const auto* shops = (*reply)["shoplist"]["shop"].array();
    if (isCatalogue != (shops != nullptr))
        FuzzSupport::fail("a reply without a shop list was taken as a catalogue, or the other way round");
    if (!shops)
        return 0;

    // The last shop of each id is the one kept.
    std::map<std::int64_t, const foundation::Value*> last;
    for (const foundation::Value& shop : *shops)
        if (auto id = MapDataItem::integerFromValue(shop["id"]))
            last[*id] = &shop;
    for (const auto& [id, shop] : last) {
        MapPOIInfoRef info = details.poiInfoForID(id);
        if (!info || info->poiId != id)
            FuzzSupport::fail("a shop with a usable id is not found under it");
        checkRecord(*info, *shop);
    }
    // Ids no shop has give nothing; try the neighbours of the ones kept.
    for (const auto& [id, shop] : last) {
        for (int step : {-1, 1}) {
            std::int64_t near = 0;
            if (!__builtin_add_overflow(id, step, &near) && !last.contains(near) && details.poiInfoForID(near))
                FuzzSupport::fail("an id no shop has gives a record");
        }
    }
    return 0;
}
