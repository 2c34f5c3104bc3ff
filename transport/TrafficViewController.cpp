#include "transport/TrafficViewController.h"

TrafficViewController::TrafficViewController(std::string nibName, std::string type)
    : PendingScreen(std::move(nibName), type == "bus" ? "home.bus" : "home.train")
    , mType(std::move(type))
{
}
