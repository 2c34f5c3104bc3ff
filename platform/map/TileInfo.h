#pragma once
// The tiling scheme of a tiled map service: tile size in pixels, the grid's origin (its top left
// corner; rows count down from it) and the levels with their resolutions, coarsest first.
// Plain value: copy it freely on any thread.

#include "platform/map/Envelope.h"
#include "platform/map/Point.h"

#include <optional>
#include <vector>

namespace map {

// One zoom level: its number in tile addresses and its map units per pixel at scale 1.
struct LevelOfDetail {
    int level = 0;
    double resolution = 0;

    constexpr bool operator==(const LevelOfDetail&) const = default;
};

// One tile's address.
struct TileKey {
    int level = 0;
    int row = 0;
    int column = 0;

    constexpr bool operator==(const TileKey&) const = default;
};

struct TileInfo {
    int rows = 256; // pixels, top to bottom
    int columns = 256;
    Point origin;
    std::vector<LevelOfDetail> lods; // coarsest (largest resolution) first

    // The index into lods whose resolution is nearest (by ratio) to `unitsPerPixel`.
    std::size_t lodIndexForResolution(double unitsPerPixel) const;
    // The tiles of lods[index] that cover the envelope, clipped to `within` (the service's extent)
    // and to the grid's own quadrant; row by row.
    std::vector<TileKey> tilesCovering(const Envelope& envelope, std::size_t index, const Envelope& within) const;
    // The area a tile covers in map units.
    Envelope envelopeOfTile(const TileKey& key, double resolution) const;
};

} // namespace map
