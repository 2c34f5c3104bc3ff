#include "shopping/ShopViewController.h"

ShopViewController::ShopViewController(std::string nibName, bool isShop)
    : PendingScreen(std::move(nibName), isShop ? "home.shopping" : "home.restaurants")
    , mIsShop(isShop)
{
}
