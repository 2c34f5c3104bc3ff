#pragma once
// The boards' text filter: the flights whose airport code or name, airline code or name or flight
// number holds the search text, ignoring case. Shared by the phone board and the tablet flight
// screen. Names a flight lacks are filled from the stored lists first, as its row would, so rows
// not yet shown are found by name too. On the thread of the flights' store context.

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
