#include "shopping/PromosViewController.h"

PromosViewController::PromosViewController(std::string nibName)
    : PendingScreen(std::move(nibName), "home.promotions")
{
}
