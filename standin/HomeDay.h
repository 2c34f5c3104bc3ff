#pragma once
// A calendar day in the home airport's time zone (Europe/Oslo), the unit the flight feed
// generates. A plain value; any thread.

#include "platform/foundation/Date.h"

#include <compare>
#include <string>

namespace standin {

struct HomeDay {
    int year = 1970;
    int month = 1; // 1-12
    int day = 1;

    static HomeDay containing(foundation::Date instant);
    // The instant of a local wall-clock time of this day (the zone's rules decide on the nights
    // the clocks change).
    foundation::Date at(int hour, int minute) const;
    HomeDay adding(int days) const;
    // "yyyyMMdd".
    std::string key() const;

    auto operator<=>(const HomeDay&) const = default;
};

} // namespace standin
