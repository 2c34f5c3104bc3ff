#pragma once
// The boards' text filter: the flights whose airport code or name, airline code or name or flight
// number holds the search text, ignoring case. Shared by the phone board and the tablet flight
// screen. Pure; any thread.

#include "core/Flight.h"

#include <string_view>
#include <vector>

class FlightFilter {
public:
    FlightFilter() = delete;

    // The flights holding `text`, in their order; all of them when the text has fewer than two
    // characters.
    static std::vector<FlightRef> filter(const std::vector<FlightRef>& flights, std::string_view text);
};
