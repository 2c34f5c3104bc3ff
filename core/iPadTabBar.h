#pragma once
// A tab bar controller with the tablet's own bar: a CustomTabBarView 60 points high along the
// bottom of its view, which always takes the window's bounds. Portrait either way up.
// Main thread only; make it with std::make_shared.

#include "core/CustomTabBarView.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/TabBarController.h"

#include <memory>

class iPadTabBar : public ui::TabBarController {
public:
    iPadTabBar() = default;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override
    {
        return ui::InterfaceOrientationMaskPortrait | ui::InterfaceOrientationMaskPortraitUpsideDown;
    }
    ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override
    {
        return ui::InterfaceOrientation::Portrait;
    }

    // Made when the view loads.
    const std::shared_ptr<CustomTabBarView>& customTabBarView() const { return m_customTabBarView; }

    static constexpr double BarHeight = 60;

private:
    std::shared_ptr<CustomTabBarView> m_customTabBarView;
    foundation::ScopedDelegation m_barDelegation;
};
