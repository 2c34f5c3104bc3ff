#include "shopping/iPadPromotionsViewController.h"

iPadPromotionsViewController::iPadPromotionsViewController(std::string nibName)
    : iPadPendingScreen(std::move(nibName), "home.promotions")
{
}
