#pragma once
// The map module's own navigation controller: the map screens bring their own top bar, so its bar
// stays hidden. Presented modally by whoever opens the map. Main thread only; make it with
// std::make_shared.

#include "platform/ui/NavigationController.h"

#include <memory>

class MapNavigationController : public ui::NavigationController {
public:
    explicit MapNavigationController(std::shared_ptr<ui::ViewController> rootViewController = nullptr);
};
