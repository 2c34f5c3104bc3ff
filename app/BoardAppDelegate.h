#pragma once
// The program's launch handler until the home screen exists: it prepares the settings, the store,
// the push subscriptions and the name lists, and shows the departures and arrivals board as the
// window's root, full screen, on the phone or the tablet layout. Main thread only.

#include "flights/FlightsViewController.h"
#include "platform/ui/ApplicationDelegate.h"

#include <memory>

class BoardAppDelegate : public ui::ApplicationDelegate {
public:
    bool didFinishLaunching(ui::Application& application, const foundation::Dictionary& launchOptions) override;
    void willEnterForeground(ui::Application& application) override;
    void didRegisterForRemoteNotifications(ui::Application& application, const foundation::Bytes& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(ui::Application& application, const foundation::Error& error) override;

    const std::shared_ptr<FlightsViewController>& board() const { return mBoard; }

private:
    std::shared_ptr<FlightsViewController> mBoard;
};
