#pragma once
// The stop the phone and tablet travel tests start from: saved as the traveller's choice for its
// type, which becomes the current type, as the station search leaves it.

#include "core/Utils.h"
#include "transport/TrafficStationSearchCriteria.h"

#include <gtest/gtest.h>

#include <string>

inline void saveStop(const std::string& type, const std::string& id, const std::string& name,
                     const std::string& district = "Oslo", bool airportOnly = false)
{
    TrafficStationSearchCriteria stop;
    stop.stopId = id;
    stop.stopName = name;
    stop.stopDistrict = district;
    stop.isAirportOnly = airportOnly;
    Utils::setSettings("TrafficCurrentKey", type);
    ASSERT_TRUE(TrafficStationSearchCriteria::saveTrafficSearchCriteria(stop, type));
}
