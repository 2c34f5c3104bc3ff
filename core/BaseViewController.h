#pragma once
// The base of the phone's screens (and of the tablet container): the title font and the grey
// background at load, portrait only, simple alerts with a tag, the older modal presentation calls,
// back and dismiss actions for interface files, a code-built top bar, and sharing by mail or text
// message. Main thread only; make screens with std::make_shared.
//
// A subclass supplies its interface file (connecting titleLabel where it has a title), calls this
// viewDidLoad first, and overrides the alert delegate calls when it asks for them.

#include "core/TitleLabel.h"
#include "core/ViewControllerMessages.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

class BaseViewController : public ui::ViewController, public ui::AlertViewDelegate, public ViewControllerMessages {
public:
    explicit BaseViewController(std::string nibName = {});

    void viewDidLoad() override;

    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override { return ui::InterfaceOrientationMaskPortrait; }
    ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override
    {
        return ui::InterfaceOrientation::Portrait;
    }

    // An alert with the title, message, cancel button and at most one other button, carrying the
    // tag; this screen hears its buttons only when withDelegate is true.
    void showAlert(const std::string& title, bool withDelegate, const std::string& withMessage, int withTag,
                   const std::string& withCancelButton, const std::optional<std::string>& withOtherButtons);

    void presentModalViewController(std::shared_ptr<ui::ViewController> controller, bool animated);
    void dismissModalViewControllerAnimated(bool animated);
    // Interface-file action: dismisses this screen, animated, when it was presented modally.
    void dismissButtonAction();
    // Pops the navigation controller's top screen, animated.
    void backClick();

    // The code-built top bar (47 pt, with a background picture, a title, a back button, a logo).
    void addTopBar();
    void addTitle(const std::string& title);
    void addBackButton();
    void addBarTitleLogo();
    void clearTopBar();
    const std::shared_ptr<ui::View>& topBarView() const { return m_topBarView; }

    // Outlet, connected by the screen's interface file; nullptr when it has no title.
    const std::shared_ptr<TitleLabel>& titleLabel() const { return m_titleLabel; }
    void setTitleLabel(std::shared_ptr<TitleLabel> label) { m_titleLabel = std::move(label); }

private:
    std::shared_ptr<TitleLabel> m_titleLabel;
    std::shared_ptr<ui::View> m_topBarView;
    // Alerts outlive the screen that asked for them; none may call back into a freed screen.
    foundation::ScopedDelegation m_alertDelegation = ui::AlertView::delegation(this);
};
