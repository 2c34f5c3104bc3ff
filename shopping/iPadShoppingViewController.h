#pragma once
// The tablet's content screen of the airport's shops or of its restaurants; for now a titled screen
// with the menu button, its lists come in a later version. Main thread only; the tablet container
// makes two (shops and restaurants) and keeps them.

#include "core/iPadPendingScreen.h"

#include <string>

class iPadShoppingViewController : public iPadPendingScreen {
public:
    // Interface file "iPadShoppingView"; isShop true for the shops, false for the restaurants.
    iPadShoppingViewController(std::string nibName, bool isShop);

    bool isShop() const { return mIsShop; }

private:
    bool mIsShop;
};
