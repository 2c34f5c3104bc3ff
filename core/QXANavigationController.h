#pragma once
// The program's navigation controller: it never turns with the device, allows portrait either way
// up, and offers the older modal presentation calls as the screen base does. Every navigation
// controller the program makes is one, or a subclass that sets its own turning. Main thread only.

#include "platform/ui/NavigationController.h"

class QXANavigationController : public ui::NavigationController {
public:
    using ui::NavigationController::NavigationController;

    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override
    {
        return ui::InterfaceOrientationMaskPortrait | ui::InterfaceOrientationMaskPortraitUpsideDown;
    }
    ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override
    {
        return ui::InterfaceOrientation::Portrait;
    }

    void presentModalViewController(std::shared_ptr<ui::ViewController> controller, bool animated)
    {
        presentViewController(std::move(controller), animated);
    }
    void dismissModalViewControllerAnimated(bool animated) { dismissViewController(animated); }
};
