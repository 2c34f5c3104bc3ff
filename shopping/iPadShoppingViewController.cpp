#include "shopping/iPadShoppingViewController.h"

iPadShoppingViewController::iPadShoppingViewController(std::string nibName, bool isShop)
    : iPadPendingScreen(std::move(nibName), isShop ? "home.shopping" : "home.restaurants")
    , mIsShop(isShop)
{
}
