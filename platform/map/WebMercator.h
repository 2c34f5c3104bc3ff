#pragma once
// The spherical web-mercator projection (metres at the equator, well-known id 3857) between
// coordinates and map points, and its standard tile grid (256-pixel tiles, level 0 one tile for the
// whole world, each level halving the resolution). Pure functions: call them on any thread.

#include "platform/map/CoordinateRegion.h"
#include "platform/map/Envelope.h"
#include "platform/map/Point.h"
#include "platform/map/SpatialReference.h"
#include "platform/map/TileInfo.h"

namespace map {

class WebMercator {
public:
    static constexpr int Wkid = 3857;
    static constexpr double EarthRadius = 6378137;
    // Half the world's width in map units.
    static constexpr double HalfExtent = 20037508.342789244;
    // Beyond it the projection runs off the square world.
    static constexpr double MaximumLatitude = 85.05112877980659;
    static constexpr int MaximumLevel = 19;

    static SpatialReference spatialReference() { return {Wkid}; }
    // Latitudes are clamped to the square world.
    static Point pointForCoordinate(Coordinate coordinate);
    static Coordinate coordinateForPoint(Point point);
    // Map units a metre on the ground takes at that latitude (1 at the equator, growing poleward).
    static double unitsPerMeter(double latitude);

    static Envelope worldEnvelope();
    // Levels 0 to MaximumLevel.
    static TileInfo tileInfo();
};

} // namespace map
