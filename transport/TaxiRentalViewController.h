#pragma once
// The phone screen of taxi and car-rental firms; its lists come in a later version, so it shows
// its title and a way back. Its interface file carries the class's name. Main thread only; make
// it with std::make_shared.

#include "core/PendingScreen.h"

class TaxiRentalViewController : public PendingScreen {
public:
    TaxiRentalViewController();
};
