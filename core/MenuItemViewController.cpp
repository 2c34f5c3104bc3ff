/*
 * Links a feature screen to its container: pans on the top strip go to the container's
 * handleGesture, and a close request goes to its dismissController. The strip must be set before
 * viewDidLoad, which otherwise attaches no drag, while the container may be set or changed later.
 */
#include "core/MenuItemViewController.h"

void MenuItemViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (!m_topSwipeView)
        return;
    m_swipeRecognizer = std::make_shared<ui::PanGestureRecognizer>();
    m_swipeRecognizer->addTarget([this](ui::GestureRecognizer& recognizer) {
        // The container is looked up at each step, so a drag follows a changed container and does
        // nothing once it is null.
        if (m_menuViewController)
            m_menuViewController->handleGesture(static_cast<ui::PanGestureRecognizer&>(recognizer));
    });
    m_swipeRecognizer->setDelegate(m_menuViewController);
    // The recognizer may outlive the screen on the top bar's view: its action and delegate go with the screen.
    m_swipeDelegation = foundation::ScopedDelegation(m_swipeRecognizer, [](ui::GestureRecognizer& alive) {
        alive.setDelegate(nullptr);
        alive.removeAllTargets();
    });
    m_topSwipeView->addGestureRecognizer(m_swipeRecognizer);
}

void MenuItemViewController::setMenuViewController(MenuItemContainer* container)
{
    m_menuViewController = container;
    // Before loading there is no recognizer yet; viewDidLoad then hands it the container stored
    // here.
    if (m_swipeRecognizer)
        m_swipeRecognizer->setDelegate(container);
}

void MenuItemViewController::dismissController()
{
    if (m_menuViewController)
        m_menuViewController->dismissController();
}
