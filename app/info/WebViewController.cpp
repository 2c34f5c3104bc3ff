/*
 * Keeps the caller's title and puts it on the title label in viewDidLoad, or at once when the view
 * is already loaded.
 */
#include "app/info/WebViewController.h"

WebViewController::WebViewController(std::string nibName)
    : PendingScreen(std::move(nibName), {})
{
}

void WebViewController::viewDidLoad()
{
    PendingScreen::viewDidLoad();
    if (const auto& title = titleLabel())
        title->setText(mRequestedTitle);
}

void WebViewController::setRequestedTitle(std::string title)
{
    mRequestedTitle = std::move(title);
    if (isViewLoaded() && titleLabel())
        titleLabel()->setText(mRequestedTitle);
}
