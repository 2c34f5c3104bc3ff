#include "platform/map/CoordinateRegion.h"

#include "platform/map/WebMercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace map {

CoordinateRegion CoordinateRegion::withDistance(Coordinate center, double latitudinalMeters, double longitudinalMeters)
{
    // Metres per degree along a meridian, on the projection's sphere; a parallel shrinks by cos(lat).
    constexpr double metersPerDegree = WebMercator::EarthRadius * std::numbers::pi / 180;
    double shrink = std::max(std::cos(center.latitude * std::numbers::pi / 180), 1e-9);
    return {center,
            {std::max(latitudinalMeters, 0.0) / metersPerDegree,
             std::min(std::max(longitudinalMeters, 0.0) / (metersPerDegree * shrink), 360.0)}};
}

} // namespace map
