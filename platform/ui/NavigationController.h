#pragma once
// A stack of screens: the top one fills the controller's view (below the bar when the bar shows);
// push slides the new screen in from the right, pop slides the top one out. The stack is the
// controller's children, owned. Main thread only.
//
// Screens on the stack get their appearance calls only while the navigation controller itself
// is on screen. A push or pop that starts while another still slides completes that one first.
//
// The bar is made by the factory given at construction (a plain ui::NavigationBar without one);
// its height is what its sizeThatFits answers for the controller's width. It shows the top
// screen's navigation item.

#include "platform/ui/Geometry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

#include <functional>

namespace ui {

class NavigationController : public ViewController {
public:
    using BarFactory = std::function<std::shared_ptr<NavigationBar>()>;

    explicit NavigationController(std::shared_ptr<ViewController> rootViewController = nullptr,
                                  BarFactory makeBar = {});
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
    ViewController* topViewController() const;
    // What shows: the controller presented over the top one, or the top one.
    ViewController* visibleViewController() const;

    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    // The root stays; popping it gives nullptr.
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* controller, bool animated);

    // The bar across the top; screens below it when it shows.
    NavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    void loadView() override;

    // The plain bar's height.
    static constexpr double barHeight = NavigationBar::DefaultHeight;
    static constexpr double transitionDuration = 0.3;

    // Shows the top screen's navigation item in the bar (its item calls it on a change).
    void updateNavigationBar();

protected:
    // Puts the top screen's view below the bar again (after the bar's frame changed).
    void layoutContent();

private:
    enum class Direction { Forward, Back };
    void transition(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to,
                    std::vector<std::shared_ptr<ViewController>> leaving, Direction direction, bool animated);
    void completePendingTransition();
    Rect contentFrame() const;
    bool isOnScreen() const;

    BarFactory m_makeBar;
    std::shared_ptr<NavigationBar> m_bar;
    bool m_barHidden = false;
    std::function<void()> m_pendingTransition;
};

} // namespace ui
