/*
 * Reaches the shell around a screen through the application delegate, without knowing its concrete
 * classes: the side menu as MenuToggling on the window's root screen, the modal state as
 * TabletModalState on the delegate itself. Where a cast fails, nothing happens.
 */
#include "core/iPadTabViewController.h"

#include "core/TabletShell.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

iPadTabViewController::iPadTabViewController(std::string nibName)
    : iPadBaseViewController(std::move(nibName))
{
}

void iPadTabViewController::menuButtonPressed()
{
    auto* delegate = ui::Application::shared().delegate();
    auto window = delegate ? delegate->window() : nullptr;
    if (!window)
        return;
    if (auto* container = dynamic_cast<MenuToggling*>(window->rootViewController().get()))
        container->toggleMenu();
}

void iPadTabViewController::viewDidAppear(bool animated)
{
    iPadBaseViewController::viewDidAppear(animated);
    // A null delegate needs no check of its own, as dynamic_cast of a null pointer gives null.
    if (auto* state = dynamic_cast<TabletModalState*>(ui::Application::shared().delegate()))
        state->setIsOtherModalShown(false);
}

void iPadTabViewController::showAlert(const std::string& title, bool withDelegate, const std::string& withMessage,
                                      int withTag, const std::string& withCancelButton,
                                      const std::optional<std::string>& withOtherButtons)
{
    ui::AlertView::showWithTag(withTag, title, withMessage, withDelegate ? this : nullptr, withCancelButton,
                               withOtherButtons);
}
