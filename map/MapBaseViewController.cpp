/*
 * Gives the map screens their bar, their navigation controller and their orientation rules. A
 * screen fills leftBarButtonItems and rightBarButtonItems and then calls customizeNavigationBar,
 * which needs the screen to be inside a navigation controller already. The spacer in front of each
 * side is sized from the device family and system version.
 */
#include "map/MapBaseViewController.h"

#include "map/MapBundle.h"
#include "map/MapNavigationController.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"

MapBaseViewController::MapBaseViewController(std::string nibName)
    : ui::ViewController(std::move(nibName))
{
}

std::shared_ptr<MapNavigationController> MapBaseViewController::createNavigationControllerWithRoot(
    std::shared_ptr<ui::ViewController> root)
{
    // A null root still gives a controller, with nothing pushed on it.
    auto navigation = std::make_shared<MapNavigationController>();
    if (root)
        navigation->pushViewController(std::move(root), false);
    return navigation;
}

void MapBaseViewController::customizeNavigationBar()
{
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    navigation->navigationBar()->setBackgroundImage(
        MapBundle::sharedInstance().loadImageWithName("map_navigation_bar_background"));
    auto side = [](const std::vector<std::shared_ptr<ui::View>>& views) {
        // The spacer goes first, so it shifts all the views that follow it on that side.
        std::vector<ui::BarButtonItem> items{createNegativeSpacer()};
        for (const auto& view : views)
            items.push_back(ui::BarButtonItem::withCustomView(view));
        return items;
    };
    // An empty side is skipped, so items set on the navigation item earlier stay there.
    if (!leftBarButtonItems.empty())
        navigationItem().setLeftBarButtonItems(side(leftBarButtonItems));
    if (!rightBarButtonItems.empty())
        navigationItem().setRightBarButtonItems(side(rightBarButtonItems));
}

double MapBaseViewController::negativeSpacerWidth(ui::UserInterfaceIdiom idiom, std::string_view systemVersion)
{
    // A phone on 9.0 gets 1, while a tablet on 9.0 fails the first test and gets -4 - 10 = -14, as
    // does a phone on 8.1. A system before 7.0 keeps -4.
    double width = -4;
    if (ui::Device::compareVersions(systemVersion, "9.0") >= 0 && idiom == ui::UserInterfaceIdiom::Phone)
        width = 1;
    else if (ui::Device::compareVersions(systemVersion, "7.0") >= 0)
        width -= 10;
    return width;
}

ui::BarButtonItem MapBaseViewController::createNegativeSpacer()
{
    const auto& device = ui::Device::currentDevice();
    return ui::BarButtonItem::fixedSpace(negativeSpacerWidth(device.userInterfaceIdiom(), device.systemVersion()));
}

bool MapBaseViewController::prefersStatusBarHidden() const
{
    // The answer comes from the settings loaded with the shared bundle, so it is the same for each
    // screen.
    return MapBundle::sharedInstance().settings().isNavigationBarHidden;
}

unsigned MapBaseViewController::supportedInterfaceOrientations() const
{
    // Any family other than the tablet is held to landscape.
    if (ui::Device::currentDevice().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad)
        return ui::InterfaceOrientationMaskAll;
    return ui::InterfaceOrientationMaskLandscape;
}
