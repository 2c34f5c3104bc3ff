/*
 * Converts between degrees and map units on a sphere, and builds the tile grid that cuts up the
 * same square world. The two conversions are inverses for latitudes inside the limit. The scale
 * factor and the grid rest on the same constants, so a change to the radius or extent must be made
 * to both together.
 */
#include "platform/map/WebMercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace map {

namespace {
constexpr double DegreesToRadians = std::numbers::pi / 180;
}

Point WebMercator::pointForCoordinate(Coordinate coordinate)
{
    // The clamp keeps the tangent finite: at a pole the logarithm would run off towards infinity,
    // while at MaximumLatitude y comes out as HalfExtent. Longitude is neither clamped nor
    // wrapped, so 190 degrees lands east of the world's edge.
    double latitude = std::clamp(coordinate.latitude, -MaximumLatitude, MaximumLatitude) * DegreesToRadians;
    return {EarthRadius * coordinate.longitude * DegreesToRadians,
            EarthRadius * std::log(std::tan(std::numbers::pi / 4 + latitude / 2))};
}

Coordinate WebMercator::coordinateForPoint(Point point)
{
    // Undoes the logarithm and tangent of pointForCoordinate; y = 0 gives 2 * atan(1) - pi / 2,
    // the equator.
    double latitude = 2 * std::atan(std::exp(point.y / EarthRadius)) - std::numbers::pi / 2;
    return {latitude / DegreesToRadians, point.x / EarthRadius / DegreesToRadians};
}

double WebMercator::unitsPerMeter(double latitude)
{
    latitude = std::clamp(latitude, -MaximumLatitude, MaximumLatitude);
    // At 60 degrees the cosine is 0.5, so a metre takes 2 units; the clamp keeps the result
    // finite, about 11.6 at the limit.
    return 1 / std::cos(latitude * DegreesToRadians);
}

Envelope WebMercator::worldEnvelope()
{
    return {-HalfExtent, -HalfExtent, HalfExtent, HalfExtent};
}

TileInfo WebMercator::tileInfo()
{
    TileInfo info;
    info.rows = 256;
    info.columns = 256;
    // The north-west corner of the world, so y is at its largest at the origin.
    info.origin = {-HalfExtent, HalfExtent};
    // Map units per pixel: about 156543.03 at level 0, halved on each pass to about 0.2986 at
    // level 19.
    double resolution = 2 * HalfExtent / 256;
    for (int level = 0; level <= MaximumLevel; ++level, resolution /= 2)
        info.lods.push_back({level, resolution});
    return info;
}

} // namespace map
