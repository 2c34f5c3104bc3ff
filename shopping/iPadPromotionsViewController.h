#pragma once
// The tablet's content screen of the airport's offers; for now a titled screen with the menu
// button, its grid comes in a later version. Main thread only; the tablet container keeps it.

#include "core/iPadPendingScreen.h"

#include <string>

class iPadPromotionsViewController : public iPadPendingScreen {
public:
    // Interface file "iPadPromotionsView".
    explicit iPadPromotionsViewController(std::string nibName = "iPadPromotionsView");
};
