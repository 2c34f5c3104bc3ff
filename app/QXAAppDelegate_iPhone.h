#pragma once
// The phone's launch handler: it puts the home screen into a navigation controller with a hidden
// bar as the window's root, prepares the settings and the store, asks for the name, shop and
// promotion lists when the network is up, starts the boarding-wait manager and the push set-up,
// and tells the home screen when the program becomes active and how many promotions are new.
// Main thread only; it lives as long as the process.

#include "app/HomeViewController.h"
#include "app/QXAAppDelegate.h"
#include "platform/ui/NavigationController.h"

#include <memory>

class QXAAppDelegate_iPhone : public QXAAppDelegate {
public:
    bool didFinishLaunching(ui::Application& application, const foundation::Dictionary& launchOptions) override;
    void didBecomeActive(ui::Application& application) override;

    // The launch's promotion list was stored: the promotions tile shows how many are new.
    void showNewPromotionsCount(long count) override;

    const std::shared_ptr<HomeViewController>& viewController() const { return m_viewController; }
    const std::shared_ptr<ui::NavigationController>& navigationController() const { return m_navigationController; }

private:
    std::shared_ptr<HomeViewController> m_viewController;
    std::shared_ptr<ui::NavigationController> m_navigationController;
};
