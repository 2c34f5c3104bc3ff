// The map services' JSON replies as the map toolkit reads them: a service description, a layer
// description and a query reply, each from the same bytes. Whatever the bytes, levels come out
// coarsest first with positive, distinct resolutions and levels, extents are ordered and finite,
// every coded value is a number with a text, every feature has object attributes and a finite
// place or none, and the tiles covering a service's extent stay bounded.

#include "fuzz/FuzzSupport.h"

#include "platform/map/FeatureSet.h"
#include "platform/map/LayerInfo.h"
#include "platform/map/MapServiceInfo.h"
#include "platform/map/ServiceReply.h"

#include <cmath>
#include <set>

namespace {

bool ordered(const map::Envelope& e)
{
    return std::isfinite(e.xmin) && std::isfinite(e.ymin) && std::isfinite(e.xmax) && std::isfinite(e.ymax)
        && e.xmin <= e.xmax && e.ymin <= e.ymax;
}

void checkService(const foundation::Value& json)
{
    auto info = map::MapServiceInfo::infoWithJSON(json);
    if (!info)
        return;
    if (!ordered(info->fullExtent) || !ordered(info->initialExtent))
        FuzzSupport::fail("an extent that is not ordered and finite");
    if (!info->tileInfo)
        return;
    const map::TileInfo& tiles = *info->tileInfo;
    if (tiles.rows <= 0 || tiles.columns <= 0 || tiles.rows > map::MapServiceInfo::MaximumTileSide
        || tiles.columns > map::MapServiceInfo::MaximumTileSide)
        FuzzSupport::fail("a tile side out of range");
    std::set<int> levels;
    for (std::size_t i = 0; i < tiles.lods.size(); ++i) {
        double resolution = tiles.lods[i].resolution;
        if (!(resolution > 0) || !std::isfinite(resolution))
            FuzzSupport::fail("a level without a positive finite resolution");
        if (i > 0 && !(resolution < tiles.lods[i - 1].resolution))
            FuzzSupport::fail("levels not coarsest first, or two of one resolution");
        if (!levels.insert(tiles.lods[i].level).second)
            FuzzSupport::fail("two levels of one number");
        if (tiles.tilesCovering(info->fullExtent, i, info->fullExtent).size() > 4096)
            FuzzSupport::fail("an unbounded tile cover");
    }
    if (tiles.lodIndexForResolution(1) >= tiles.lods.size())
        FuzzSupport::fail("a level index out of range");
}

void checkLayer(const foundation::Value& json)
{
    auto info = map::LayerInfo::infoWithJSON(json);
    if (!info)
        return;
    if (info->fields.size() > map::LayerInfo::MaximumFields)
        FuzzSupport::fail("more fields than allowed");
    for (const map::Field& field : info->fields) {
        if (field.codedValues.isNull())
            continue;
        if (!field.codedValues.isArray())
            FuzzSupport::fail("coded values that are no list");
        for (const foundation::Value& pair : *field.codedValues.array())
            if (!(pair["code"].isInteger() || pair["code"].isReal()) || !pair["name"].isString())
                FuzzSupport::fail("a coded value without a number and a text");
    }
}

void checkQuery(const foundation::Value& json)
{
    auto set = map::FeatureSet::featureSetWithJSON(json);
    if (!set)
        return;
    if (set->features.size() + set->skipped != json["features"].array()->size())
        FuzzSupport::fail("records neither read nor counted as skipped");
    for (const map::FeatureRef& feature : set->features) {
        if (!feature->attributes().isDictionary())
            FuzzSupport::fail("attributes that are no object");
        if (feature->geometry() && (!std::isfinite(feature->geometry()->x) || !std::isfinite(feature->geometry()->y)))
            FuzzSupport::fail("a place that is not finite");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto json = map::ServiceReply::jsonObject(200, FuzzSupport::text(data, size));
    if (!json)
        return 0;
    if (!json->isDictionary() || !(*json)["error"].isNull())
        FuzzSupport::fail("a reply that is no object, or an error object, read as a reply");
    checkService(*json);
    checkLayer(*json);
    checkQuery(*json);
    return 0;
}
