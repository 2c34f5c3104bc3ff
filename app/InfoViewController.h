#pragma once
// The phone information screen about the airport; its pages come in a later version, so it shows
// its title and a way back. Main thread only; make it with std::make_shared.

#include "core/PendingScreen.h"

#include <string>

class InfoViewController : public PendingScreen {
public:
    explicit InfoViewController(std::string nibName);
};
