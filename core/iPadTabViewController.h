#pragma once
// The base of the tablet's content screens that fill the tablet container: portrait only, a menu
// button action that opens or closes the side menu, and simple alerts with a tag. On appearing it
// tells the launch handler that no other modal screen is shown. Main thread only; make screens with
// std::make_shared.
//
// A subclass supplies its interface file with the title label and a menu button wired to
// menuButtonPressed, and calls this viewDidLoad first.

#include "core/iPadBaseViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"

#include <optional>
#include <string>

class iPadTabViewController : public iPadBaseViewController, public ui::AlertViewDelegate {
public:
    explicit iPadTabViewController(std::string nibName = {});

    bool shouldAutorotate() const override { return false; }
    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation) const override { return false; }
    unsigned supportedInterfaceOrientations() const override { return ui::InterfaceOrientationMaskPortrait; }

    // Interface-file action: asks the container at the window's root to open or close the side menu.
    void menuButtonPressed();

    void viewDidAppear(bool animated) override;

    // An alert with the title, message, cancel button and at most one other button, carrying the
    // tag; this screen hears its buttons only when withDelegate is true.
    void showAlert(const std::string& title, bool withDelegate, const std::string& withMessage, int withTag,
                   const std::string& withCancelButton, const std::optional<std::string>& withOtherButtons);

private:
    // Alerts outlive the screen that asked for them; none may call back into a freed screen.
    foundation::ScopedDelegation m_alertDelegation = ui::AlertView::delegation(this);
};
