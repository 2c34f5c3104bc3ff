// The shop and promotion lists on any reply, imported as the program does: whatever the entries
// hold or lack, no shop id and no promotion picture is ever stored twice, no opening hour is left
// without its shop, and no shop is stored without a name.

#include "fuzz/FuzzSupport.h"

#include "core/CoreDataUtils.h"
#include "core/Openhour_Shop.h"
#include "core/StorageManager.h"
#include "platform/xml/Document.h"

#include <map>
#include <string>

namespace {

// Each run starts from these promotions, so a reply can refresh, add and drop them.
constexpr std::string_view SeedPromotions = R"(<nicepricelist><niceprice><products>
<product><title>Parfyme</title><storeid>12</storeid><imageurl>http://img/a.jpg</imageurl><price>499</price></product>
<product><title>Sjokolade</title><storeid>14</storeid><imageurl>http://img/b.jpg</imageurl><price>59</price></product>
</products></niceprice></nicepricelist>)";

std::vector<store::ObjectRef> stored(const char* entity)
{
    auto records = StorageManager::sharedStorageManager().managedObjectContext().fetch({entity});
    if (!records)
        FuzzSupport::fail(std::string("the stored ") + entity + " records cannot be fetched");
    return *records;
}

void checkOnce(const char* entity, const char* key)
{
    std::map<std::string, int> counts;
    for (const auto& record : stored(entity)) {
        const auto& value = record->value(key);
        std::string text = value.isString() ? "\"" + *value.string() : std::to_string(value.integerValue());
        if (++counts[text] > 1)
            FuzzSupport::fail(std::string(entity) + " " + key + " " + text + " is stored twice");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::setUpStore();
    auto& storage = StorageManager::sharedStorageManager();
    auto seed = xml::Document::parse(SeedPromotions);
    storage.setPromotionDataFromXml(seed->xpath("//nicepricelist/niceprice/products/product"));

    auto document = xml::Document::parse(FuzzSupport::text(data, size));
    if (!document)
        return 0;
    storage.setShopDataFromXml(document->xpath("//shoplist/shop"));
    storage.setPromotionDataFromXml(document->xpath("//nicepricelist/niceprice/products/product"));

    checkOnce("Shop", "id");
    checkOnce("Promotion", "imageurl");
    for (const auto& shop : CoreDataUtils::as<Shop>(stored("Shop")))
        if (shop->name().empty())
            FuzzSupport::fail("a shop without a name is stored");
    for (const auto& hour : CoreDataUtils::as<Openhour_Shop>(stored("Openhour_Shop")))
        if (!hour->shop())
            FuzzSupport::fail("an opening hour is stored without its shop");
    return 0;
}
