/*
 * Hands the nib name to the base class, nothing more.
 */
#include "app/info/iPadWebViewController.h"

iPadWebViewController::iPadWebViewController(std::string nibName)
    : iPadBaseViewController(std::move(nibName))
{
}
