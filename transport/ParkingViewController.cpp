#include "transport/ParkingViewController.h"

ParkingViewController::ParkingViewController(std::string nibName)
    : PendingScreen(std::move(nibName), "home.parking")
{
}
