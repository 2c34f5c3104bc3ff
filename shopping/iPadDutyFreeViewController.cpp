#include "shopping/iPadDutyFreeViewController.h"

iPadDutyFreeViewController::iPadDutyFreeViewController(std::string nibName, bool isAlcohol)
    : PendingScreen(std::move(nibName), "dutyfree.webview.title")
    , m_isAlcohol(isAlcohol)
{
}
