#pragma once
// The program's headless check: loads the airport and airline names and today's departures and
// arrivals from the configured feed into the store, then says what it stored. Main thread only.

#include <ostream>

class FeedCheck {
public:
    // Runs the loads to their end (or `timeoutSeconds`) on the main run loop; 0 when every load
    // succeeded, 1 otherwise.
    static int run(std::ostream& out, double timeoutSeconds = 30);
};
