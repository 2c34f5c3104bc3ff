/*
 * Sets up a tiled layer with WebMercator's fixed scheme, reference and extent, and forms tile
 * addresses from the layer's url, TilePath and the tile's key.
 */
#include "platform/map/SatelliteTileLayer.h"

#include "platform/map/WebMercator.h"

namespace map {

SatelliteTileLayer::SatelliteTileLayer(std::string host)
    : TiledMapServiceLayer(std::move(host), WebMercator::tileInfo(), WebMercator::spatialReference(),
                           WebMercator::worldEnvelope())
{
}

std::string SatelliteTileLayer::tileURL(const TileKey& key) const
{
    return url() + TilePath + cacheKey(key);
}

} // namespace map
