#pragma once
// Satellite imagery as the geographic map's base: web-mercator tiles from an imagery host at
// "<host>/imagery/tile/<level>/<row>/<column>", fetched, decoded and cached as every tiled layer's.
// Its scheme is known beforehand, so it loads as soon as it joins a map, without a description.
// Main thread only; leaving its map view cancels every fetch.

#include "platform/map/TiledMapServiceLayer.h"

#include <string>

namespace map {

class SatelliteTileLayer : public TiledMapServiceLayer {
public:
    // `host`: scheme and host (and port), no trailing slash.
    explicit SatelliteTileLayer(std::string host);

    static constexpr const char* TilePath = "/imagery/tile/";

protected:
    std::string tileURL(const TileKey& key) const override;
};

} // namespace map
