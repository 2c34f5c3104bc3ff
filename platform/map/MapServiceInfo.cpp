/*
 * Turns a service's JSON description into a MapServiceInfo, or into a Malformed error that names
 * the member at fault. Reading stops at the first bad member, so a caller gets a complete value or
 * an error, not a half-filled one. The tiling scheme is read by a helper that answers nullopt for
 * any fault, which infoWithJSON turns into the error.
 */
#include "platform/map/MapServiceInfo.h"

#include "platform/map/MapServiceError.h"
#include "platform/map/ServiceReply.h"

#include <algorithm>

namespace map {

using foundation::Value;

namespace {

std::unexpected<foundation::Error> malformed(std::string_view what)
{
    return std::unexpected(makeMapServiceError(MapServiceErrorCode::Malformed, what));
}

// Here nullopt means a bad scheme, not an absent one: the caller tests for null before calling.
std::optional<TileInfo> tileInfoWithJSON(const Value& json)
{
    TileInfo info;
    auto rows = ServiceReply::integer(json["rows"]);
    auto columns = ServiceReply::integer(json["cols"]);
    auto x = ServiceReply::number(json["origin"]["x"]);
    auto y = ServiceReply::number(json["origin"]["y"]);
    const foundation::Array* lods = json["lods"].array();
    auto sideOK = [](std::optional<int> side) { return side && *side > 0 && *side <= MapServiceInfo::MaximumTileSide; };
    // Capping the levels before the loop also bounds the pairwise check below, to 2016 pairs for
    // 64 levels.
    if (!sideOK(rows) || !sideOK(columns) || !x || !y || !lods || lods->empty()
        || lods->size() > MapServiceInfo::MaximumLevels)
        return std::nullopt;
    info.rows = *rows;
    info.columns = *columns;
    info.origin = {*x, *y};
    for (const Value& lod : *lods) {
        auto level = ServiceReply::integer(lod["level"]);
        auto resolution = ServiceReply::number(lod["resolution"]);
        // A resolution is later a divisor when map points become screen points, so zero and
        // negative ones are refused.
        if (!level || !resolution || *resolution <= 0)
            return std::nullopt;
        info.lods.push_back({*level, *resolution});
    }
    // Coarsest first puts equal resolutions side by side for the check below, and MapView takes
    // its zoom limits from the two ends of this list.
    std::ranges::sort(info.lods, [](auto& a, auto& b) { return a.resolution > b.resolution; });
    // Two levels of one number or one resolution would make tile addresses ambiguous.
    for (std::size_t i = 1; i < info.lods.size(); ++i)
        if (info.lods[i].resolution == info.lods[i - 1].resolution)
            return std::nullopt;
    // The list is not ordered by level number, so every pair is compared: levels 3, 1, 3 at
    // resolutions 10, 5, 2 have no equal neighbours yet are refused.
    for (std::size_t i = 0; i < info.lods.size(); ++i)
        for (std::size_t j = i + 1; j < info.lods.size(); ++j)
            if (info.lods[i].level == info.lods[j].level)
                return std::nullopt;
    return info;
}

} // namespace

std::expected<MapServiceInfo, foundation::Error> MapServiceInfo::infoWithJSON(const Value& json)
{
    MapServiceInfo info;
    if (!json.isDictionary())
        return malformed("not an object");
    const Value& reference = json["spatialReference"];
    // An absent reference leaves the optional empty; one that is present without a usable wkid is
    // an error.
    if (!reference.isNull()) {
        auto wkid = ServiceReply::integer(reference["wkid"]);
        if (!wkid)
            return malformed("spatialReference");
        info.spatialReference = SpatialReference{*wkid};
    }
    auto full = ServiceReply::envelope(json["fullExtent"]);
    if (!full)
        return malformed("fullExtent");
    info.fullExtent = *full;
    info.initialExtent = *full;
    if (!json["initialExtent"].isNull()) {
        auto initial = ServiceReply::envelope(json["initialExtent"]);
        if (!initial)
            return malformed("initialExtent");
        info.initialExtent = *initial;
    }
    if (!json["tileInfo"].isNull()) {
        info.tileInfo = tileInfoWithJSON(json["tileInfo"]);
        if (!info.tileInfo)
            return malformed("tileInfo");
    }
    // No "layers" member gives an empty list; one unusable entry fails the whole description.
    if (!json["layers"].isNull()) {
        const foundation::Array* layers = json["layers"].array();
        if (!layers)
            return malformed("layers");
        for (const Value& layer : *layers) {
            auto id = ServiceReply::integer(layer["id"]);
            const std::string* name = layer["name"].string();
            if (!id || !name)
                return malformed("layers");
            info.layers.push_back({*id, *name});
        }
    }
    return info;
}

} // namespace map
