#pragma once
// The names of a destination's country.

#include "info/FlightDestinationNameInfo.h"

class FlightDestinationCountryInfo : public FlightDestinationNameInfo {
public:
    using FlightDestinationNameInfo::FlightDestinationNameInfo;
};
