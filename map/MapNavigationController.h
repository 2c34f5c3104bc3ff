#pragma once
// The map module's own navigation controller: a MapNavigationBar of the module's height and no
// toolbar; it turns as its top screen allows and is presented in the orientation its top screen
// prefers (landscape left for the map, which a phone cannot show in portrait). Presented modally
// by whoever opens the map. Main thread only; make it with std::make_shared.

#include "core/QXANavigationController.h"

#include <memory>

class MapNavigationController : public QXANavigationController {
public:
    explicit MapNavigationController(std::shared_ptr<ui::ViewController> rootViewController = nullptr);

    void viewDidLoad() override;

    // When true the controller does not ask for full-screen layout; false after loading.
    bool doNotWantFullScreenLayout = false;

    bool shouldAutorotate() const override { return true; }
    // The top screen's (the program's portrait rule without one).
    unsigned supportedInterfaceOrientations() const override;
    ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
    // The module setting isNavigationBarHidden.
    bool prefersStatusBarHidden() const override;
};
