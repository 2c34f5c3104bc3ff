#pragma once
// The names of a destination's city.

#include "info/FlightDestinationNameInfo.h"

class FlightDestinationCityInfo : public FlightDestinationNameInfo {
public:
    using FlightDestinationNameInfo::FlightDestinationNameInfo;
};
