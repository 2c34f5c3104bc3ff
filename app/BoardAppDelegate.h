#pragma once
// The tablet's launch handler until the tablet's own start screen exists: it prepares the settings,
// the store, the push subscriptions and the name lists, and shows the departures and arrivals
// board as the window's root, full screen. Pushes and the return to the foreground are handled as
// on the phone. Main thread only.

#include "app/QXAAppDelegate.h"
#include "flights/FlightsViewController.h"

#include <memory>

class BoardAppDelegate : public QXAAppDelegate {
public:
    bool didFinishLaunching(ui::Application& application, const foundation::Dictionary& launchOptions) override;

    const std::shared_ptr<FlightsViewController>& board() const { return mBoard; }

private:
    std::shared_ptr<FlightsViewController> mBoard;
};
