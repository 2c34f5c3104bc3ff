#include "flights/iPadFutureFlightsViewController.h"

iPadFutureFlightsViewController::iPadFutureFlightsViewController(std::string nibName)
    : iPadBaseViewController(std::move(nibName))
{
}
