#pragma once
// The early-booking offer's screen, a child screen of the phone home screen and a content screen
// of the tablet; its offer button comes in a later version, for now it shows its title and a way
// back. Main thread only; make it with std::make_shared.

#include "core/PendingScreen.h"

class DawnpassViewController : public PendingScreen {
public:
    // Interface file "DawnpassViewController".
    DawnpassViewController();
};
