#pragma once
// A feature screen that the phone's home screen slides in as a child: dragging its top strip (when
// it has one) moves it under the home screen's control, and its close button asks the home screen
// to slide it out. Main thread only.

#include "core/BaseViewController.h"
#include "core/MenuItemContainer.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/PanGestureRecognizer.h"

class MenuItemViewController : public BaseViewController {
public:
    using BaseViewController::BaseViewController;

    // Attaches the drag of topSwipeView, when there is one, to the home screen.
    void viewDidLoad() override;

    // Asks the home screen to close this screen; nothing without one.
    virtual void dismissController();

    // Not owned: the home screen sets itself before it shows the screen.
    MenuItemContainer* menuViewController() const { return m_menuViewController; }
    void setMenuViewController(MenuItemContainer* container);

    // Outlet: the strip (usually the top bar) that can be dragged down to close the screen.
    const std::shared_ptr<ui::View>& topSwipeView() const { return m_topSwipeView; }
    void setTopSwipeView(std::shared_ptr<ui::View> view) { m_topSwipeView = std::move(view); }

private:
    MenuItemContainer* m_menuViewController = nullptr;
    std::shared_ptr<ui::View> m_topSwipeView;
    std::shared_ptr<ui::PanGestureRecognizer> m_swipeRecognizer;
    foundation::ScopedDelegation m_swipeDelegation;
};
