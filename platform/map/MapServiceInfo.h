#pragma once
// A map service's description (`<service>?f=json`): its spatial reference, extents, tiling scheme
// (tiled services only) and sub-layers. Plain value read from outside input: any thread.

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "platform/map/Envelope.h"
#include "platform/map/SpatialReference.h"
#include "platform/map/TileInfo.h"

#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace map {

struct MapServiceInfo {
    struct SubLayer {
        int id = 0;
        std::string name;
    };

    std::optional<SpatialReference> spatialReference;
    Envelope fullExtent;
    Envelope initialExtent; // the full extent when the service gives none
    std::optional<TileInfo> tileInfo;
    std::vector<SubLayer> layers;

    // Largest tile side and most levels a scheme may have (a tile is decoded whole).
    static constexpr int MaximumTileSide = 2048;
    static constexpr std::size_t MaximumLevels = 64;

    // Strict: a missing full extent or any present member of the wrong type fails the whole
    // description (Malformed); levels come out sorted coarsest first.
    static std::expected<MapServiceInfo, foundation::Error> infoWithJSON(const foundation::Value& json);
};

} // namespace map
