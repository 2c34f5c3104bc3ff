#pragma once
// The base of the tablet's screens shown in popovers, panels or over the content: the title font
// and the grey background at load, portrait either way up, the older modal presentation calls and
// sharing by mail. Main thread only; make screens with std::make_shared.
//
// A subclass supplies its interface file (connecting titleLabel where it has a title) and calls
// this viewDidLoad first.

#include "core/ViewControllerMessages.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

class iPadBaseViewController : public ui::ViewController, public ViewControllerMessages {
public:
    explicit iPadBaseViewController(std::string nibName = {});

    void viewDidLoad() override;
    // Lets go of the outlets when the view is dropped.
    virtual void viewDidUnload();

    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override
    {
        return ui::InterfaceOrientationMaskPortrait | ui::InterfaceOrientationMaskPortraitUpsideDown;
    }
    ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override
    {
        return ui::InterfaceOrientation::Portrait;
    }

    void presentModalViewController(std::shared_ptr<ui::ViewController> controller, bool animated);
    void dismissModalViewControllerAnimated(bool animated);

    // Outlet, connected by the screen's interface file; nullptr when it has no title.
    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }
    void setTitleLabel(std::shared_ptr<ui::Label> label) { m_titleLabel = std::move(label); }

private:
    std::shared_ptr<ui::Label> m_titleLabel;
};
