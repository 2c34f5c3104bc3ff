// A places-layer reply (features, with the subcategory and zone domains beside them) imported into
// both areas as the map does: whatever the attributes hold, only features with a place id are
// stored, one place per such feature and one feature per id in the dictionary, every linked
// subcategory is of the place's area, every gate is found by its number, and the store answers.
//
// Input: {"features":[{"attributes":{...},"geometry":{...}}], "subcategories":[...], "zones":[...]}

#include "fuzz/FuzzSupport.h"

#include "map/MapDataManager.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/Paths.h"
#include "platform/map/FeatureSet.h"

#include <set>
#include <string>

namespace {

MapDataManager& manager()
{
    FuzzSupport::setUpStore();
    static auto* instance = new MapDataManager(foundation::Paths::documents() / MapDataManager::StoreFileName, "ENGELSK");
    return *instance;
}

std::vector<MapPOIItemRef> storedPlaces(MapDataManager& manager)
{
    auto places = manager.context().fetch({"MapPOIItem"});
    if (!places)
        FuzzSupport::fail("the stored places cannot be fetched");
    std::vector<MapPOIItemRef> result;
    for (const auto& place : *places)
        result.push_back(std::dynamic_pointer_cast<MapPOIItem>(place));
    return result;
}

void checkArea(MapDataManager& manager, int mapType, const std::set<std::int64_t>& ids)
{
    auto dictionary = manager.poiFeaturesDictionaryForMapType(mapType);
    if (!dictionary || dictionary->size() != ids.size())
        FuzzSupport::fail("the feature dictionary does not hold one feature per place id");
    for (const auto& [id, feature] : *dictionary)
        if (!ids.contains(id) || MapDataItem::integerFromValue(feature->attribute("POIID")) != id)
            FuzzSupport::fail("the feature dictionary holds a feature under another id");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MapDataManager& maps = manager();
    maps.clearDB();
    auto reply = foundation::JSONSerialization::JSONObjectWithData(FuzzSupport::text(data, size),
                                                                   foundation::JSONSerialization::TopLevel::Object);
    if (!reply)
        return 0;

    // The map view's road: the query reply read as a feature set.
    auto featureSet = map::FeatureSet::featureSetWithJSON(*reply);
    std::vector<map::FeatureRef> features = featureSet ? featureSet->features : std::vector<map::FeatureRef>{};
    std::size_t withID = 0;
    std::set<std::int64_t> ids;
    for (const auto& feature : features)
        if (auto id = MapDataItem::integerFromValue(feature->attribute("POIID"))) {
            ++withID;
            ids.insert(*id);
        }

    for (int mapType : {0, 1}) {
        maps.loadPoiFeaturesWithArray(features, mapType);
        maps.setMapZonesWithArray((*reply)["zones"], mapType);
        maps.setCategoriesForMapType(mapType, foundation::Value(foundation::Array{}));
        maps.setSubCategoriesForMapType(mapType, (*reply)["subcategories"]);
        maps.setPOIListForMapType(mapType, features);
        checkArea(maps, mapType, ids);
    }

    auto places = storedPlaces(maps);
    if (places.size() != 2 * withID)
        FuzzSupport::fail("not one place per feature with a place id and area");
    for (const auto& place : places) {
        if (!place || !place->id() || !ids.contains(*place->id()))
            FuzzSupport::fail("a place is stored without a place id of the reply");
        auto subcategory = place->subcategory();
        if (!subcategory)
            continue;
        int mapType = static_cast<int>(subcategory->mapArea().value_or(-1));
        if (mapType != 0 && mapType != 1)
            FuzzSupport::fail("a subcategory is stored without its area");
        if (!maps.findPoiWithID(*place->id(), mapType))
            FuzzSupport::fail("a linked place is not found by its id");
        auto number = place->gateNumberString();
        if (number && !number->empty() && !maps.findPoiWithGate(*number, mapType))
            FuzzSupport::fail("a gate is not found by its number");
        (void)maps.findPoiWithGate(place->title().value_or(""), mapType);
        (void)place->categoryFullString();
    }
    return 0;
}
