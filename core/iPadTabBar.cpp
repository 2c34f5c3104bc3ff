/*
 * Puts the custom bar along the bottom edge at load and, at each layout pass, fits the view to its
 * window.
 */
#include "core/iPadTabBar.h"

#include "platform/ui/Window.h"

void iPadTabBar::viewDidLoad()
{
    ui::TabBarController::viewDidLoad();
    const ui::Rect bounds = view()->bounds();
    m_customTabBarView = view()->addSubview(
        std::make_shared<CustomTabBarView>(ui::Rect{0, bounds.height() - BarHeight, bounds.width(), BarHeight}));
    m_customTabBarView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    m_barDelegation = foundation::ScopedDelegation(m_customTabBarView, this, &CustomTabBarView::setTabBarContoller);
}

void iPadTabBar::viewWillLayoutSubviews()
{
    ui::TabBarController::viewWillLayoutSubviews();
    // Compared first, so a view that already fits is not given a frame again during its own
    // layout.
    if (ui::Window* window = view()->window(); window && !(view()->frame() == window->bounds()))
        view()->setFrame(window->bounds());
}
