#pragma once
// The entry of a tracked flight beyond the departures and arrivals list (number, date, direction),
// presented modally from the home and from the board. This version is a titled screen with a way
// back. Main thread only; made with std::make_shared.

#include "core/PendingScreen.h"

class FutureFlightsViewController : public PendingScreen {
public:
    FutureFlightsViewController();
};
