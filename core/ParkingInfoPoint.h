#pragma once
// The prices of one parking zone as the phone parking screen received them; the store keeps the
// last ones per zone name (`mTitle`). A plain value.

#include <string>

struct ParkingInfoPoint {
    std::string mTitle;
    std::string mDistance;
    std::string mPlace;
    std::string mPerHour;
    std::string mPerDay;
    std::string mPerWeek;
    std::string mPerTwoWeek;
    std::string mPerThreeWeek;
};
