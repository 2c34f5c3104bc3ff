#pragma once
// A position of the device as the location provider reports it: latitude and longitude in degrees
// (WGS 84), the horizontal accuracy in metres (negative: the position is not valid) and when it was
// taken. Plain values: copy them freely on any thread.

#include "platform/foundation/Date.h"

#include <cmath>

namespace services {

struct Coordinate {
    double latitude = 0;
    double longitude = 0;

    // Within -90...90 and -180...180 (and finite).
    constexpr bool isValid() const
    {
        return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
    }
    constexpr bool operator==(const Coordinate&) const = default;
};

struct Location {
    Coordinate coordinate;
    double horizontalAccuracy = -1;
    foundation::Date timestamp;

    bool hasValidAccuracy() const { return horizontalAccuracy >= 0 && std::isfinite(horizontalAccuracy); }
};

} // namespace services
