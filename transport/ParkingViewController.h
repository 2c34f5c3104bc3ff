#pragma once
// The phone parking screen; its zones and prices come in a later version, so it shows its title
// and a way back. Main thread only; make it with std::make_shared.

#include "core/PendingScreen.h"

#include <string>

class ParkingViewController : public PendingScreen {
public:
    explicit ParkingViewController(std::string nibName);
};
