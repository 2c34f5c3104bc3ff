#include "app/InfoViewController.h"

InfoViewController::InfoViewController(std::string nibName)
    : PendingScreen(std::move(nibName), "info.title")
{
}
