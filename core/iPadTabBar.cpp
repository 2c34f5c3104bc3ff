#include "core/iPadTabBar.h"

#include "platform/ui/Window.h"

iPadTabBar::~iPadTabBar()
{
    if (m_customTabBarView)
        m_customTabBarView->setTabBarContoller(nullptr);
}

void iPadTabBar::viewDidLoad()
{
    ui::TabBarController::viewDidLoad();
    const ui::Rect bounds = view()->bounds();
    m_customTabBarView = view()->addSubview(
        std::make_shared<CustomTabBarView>(ui::Rect{0, bounds.height() - BarHeight, bounds.width(), BarHeight}));
    m_customTabBarView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    m_customTabBarView->setTabBarContoller(this);
}

void iPadTabBar::viewWillLayoutSubviews()
{
    ui::TabBarController::viewWillLayoutSubviews();
    if (ui::Window* window = view()->window(); window && !(view()->frame() == window->bounds()))
        view()->setFrame(window->bounds());
}
