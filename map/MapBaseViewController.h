#pragma once
// The base of the map module's screens: the item views they show at each side of the map bar, the
// bar's dressing, the navigation controller they are shown in, and their orientations (landscape
// on a phone, any on a tablet, landscape left preferred). Main thread only; make with
// std::make_shared.

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/UserInterfaceIdiom.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MapNavigationController;

class MapBaseViewController : public ui::ViewController {
public:
    explicit MapBaseViewController(std::string nibName = {});

    // The views at the left and right of the bar, in order (customizeNavigationBar shows them).
    std::vector<std::shared_ptr<ui::View>> leftBarButtonItems;
    std::vector<std::shared_ptr<ui::View>> rightBarButtonItems;

    // A MapNavigationController with the controller as its root, pushed without animation.
    static std::shared_ptr<MapNavigationController> createNavigationControllerWithRoot(
        std::shared_ptr<ui::ViewController> root);

    // The bar's background picture, then each non-empty side as a negative spacer followed by
    // its views. Screens call it in their loading, after setting the item views.
    void customizeNavigationBar();

    // A fixed space in front of each side's items: 1 point on a phone with system 9.0 or later,
    // else -14 points from system 7.0 on, -4 before it.
    static ui::BarButtonItem createNegativeSpacer();
    static double negativeSpacerWidth(ui::UserInterfaceIdiom idiom, std::string_view systemVersion);

    bool prefersStatusBarHidden() const override;
    bool shouldAutorotate() const override { return true; }
    unsigned supportedInterfaceOrientations() const override;
    ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override
    {
        return ui::InterfaceOrientation::LandscapeLeft;
    }
};
