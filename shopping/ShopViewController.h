#pragma once
// The phone screen of the shops or the restaurants, a child screen of the home screen; its list
// comes in a later version, for now it shows its title and a way back. Main thread only; make it
// with std::make_shared.

#include "core/PendingScreen.h"

#include <string>

class ShopViewController : public PendingScreen {
public:
    // `nibName` "ShopView"; `isShop` true for the shops, false for the restaurants.
    ShopViewController(std::string nibName, bool isShop);

    bool isShop() const { return mIsShop; }

private:
    bool mIsShop;
};
