#pragma once
// A geographic area as the map shows it: a centre coordinate and a span in degrees, and the area a
// given distance in metres across (north to south, east to west) around a centre.
// Plain values: copy them freely on any thread.

#include "platform/services/Location.h"

namespace map {

using Coordinate = services::Coordinate;

struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;

    constexpr bool operator==(const CoordinateSpan&) const = default;
};

struct CoordinateRegion {
    Coordinate center;
    CoordinateSpan span;

    // The region `latitudinalMeters` from north to south and `longitudinalMeters` from east to
    // west around `center` (on a sphere of the earth's mean radius).
    static CoordinateRegion withDistance(Coordinate center, double latitudinalMeters, double longitudinalMeters);

    constexpr bool operator==(const CoordinateRegion&) const = default;
};

} // namespace map
