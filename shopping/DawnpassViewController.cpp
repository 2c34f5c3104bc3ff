#include "shopping/DawnpassViewController.h"

#include "core/TabletShell.h"
#include "core/iPadPendingScreen.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

DawnpassViewController::DawnpassViewController()
    : PendingScreen("DawnpassViewController", "home.dawnpass")
{
}

bool DawnpassViewController::isTabletContent() const
{
    return dynamic_cast<MenuToggling*>(parentViewController()) != nullptr;
}

void DawnpassViewController::didMoveToParentViewController(ui::ViewController* parent)
{
    PendingScreen::didMoveToParentViewController(parent);
    if (parent && isTabletContent() && topBar())
        topBar()->backButton()->setImage(iPadPendingScreen::menuSign(), ui::ControlStateNormal);
}

void DawnpassViewController::dismissController()
{
    if (isTabletContent())
        menuButtonPressed();
    else
        PendingScreen::dismissController();
}

void DawnpassViewController::menuButtonPressed()
{
    auto* delegate = ui::Application::shared().delegate();
    auto window = delegate ? delegate->window() : nullptr;
    if (!window)
        return;
    if (auto* root = dynamic_cast<MenuToggling*>(window->rootViewController().get()))
        root->toggleMenu();
}
