#include "shopping/DawnpassViewController.h"

DawnpassViewController::DawnpassViewController()
    : PendingScreen("DawnpassViewController", "home.dawnpass")
{
}
