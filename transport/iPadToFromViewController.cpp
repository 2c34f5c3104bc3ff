#include "transport/iPadToFromViewController.h"

iPadToFromViewController::iPadToFromViewController(std::string nibName)
    : iPadPendingScreen(std::move(nibName), "home.tofrom")
{
    m_awakeObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        "AwakeNotification", nullptr, [this](const foundation::Notification&) { awakeFromSleep(); });
}

void iPadToFromViewController::awakeFromSleep()
{
    // The trips and parking zones are not in this version: nothing shown is live yet.
}
