#include "map/MapNavigationController.h"

MapNavigationController::MapNavigationController(std::shared_ptr<ui::ViewController> rootViewController)
    : ui::NavigationController(std::move(rootViewController))
{
    setNavigationBarHidden(true);
}
