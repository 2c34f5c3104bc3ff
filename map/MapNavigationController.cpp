/*
 * Gives the module's screens a navigation bar of its own class, with the height taken from the
 * module settings. Questions of orientation go to the top screen, and to the base class when the
 * stack is empty.
 */
#include "map/MapNavigationController.h"

#include "map/MapBundle.h"
#include "map/MapNavigationBar.h"

// The base takes a factory for the bar, so the bar is of the module's class from the start.
MapNavigationController::MapNavigationController(std::shared_ptr<ui::ViewController> rootViewController)
    : QXANavigationController(std::move(rootViewController), [] { return std::make_shared<MapNavigationBar>(); })
{
}

void MapNavigationController::viewDidLoad()
{
    QXANavigationController::viewDidLoad();
    doNotWantFullScreenLayout = false;
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    setNeedsStatusBarAppearanceUpdate();
    ui::NavigationBar* bar = navigationBar();
    // Only the height changes; position and width stay. The content is laid out afterwards, so
    // that it is placed with the new bar height.
    ui::Rect frame = bar->frame();
    frame.size.height = MapBundle::sharedInstance().settings().navigationBarHeight;
    bar->setFrame(frame);
    layoutContent();
}

unsigned MapNavigationController::supportedInterfaceOrientations() const
{
    if (ui::ViewController* top = topViewController())
        return top->supportedInterfaceOrientations();
    return QXANavigationController::supportedInterfaceOrientations();
}

// The top screen's preference, not the program's portrait: a phone map supports no portrait, so a
// portrait preference would leave the choice to a fallback.
ui::InterfaceOrientation MapNavigationController::preferredInterfaceOrientationForPresentation() const
{
    if (ui::ViewController* top = topViewController())
        return top->preferredInterfaceOrientationForPresentation();
    return QXANavigationController::preferredInterfaceOrientationForPresentation();
}

bool MapNavigationController::prefersStatusBarHidden() const
{
    return MapBundle::sharedInstance().settings().isNavigationBarHidden;
}
