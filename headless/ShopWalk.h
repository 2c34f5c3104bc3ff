#pragma once
// The headless walk's shop and restaurant steps: on a phone tiles 6 and 5, on a tablet the side
// menu's shopping and restaurant rows; each list once its request has ended, another area, a
// shop's page or panel, the allowances and the duty-free catalogue from the duty-free shop, a PNG
// each. Main thread only; the waits run the main loop.

#include "headless/HeadlessWalk.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

class HomeViewController;
class iPadContainerViewController;

class ShopWalk : public HeadlessWalk {
public:
    ShopWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out, std::string prefix);

    // Opens the shops (tile 6) and the restaurants (tile 5) and goes back home after each.
    bool phone(HomeViewController& home);
    // Opens the shops and the restaurants from the side menu.
    bool tablet(iPadContainerViewController& container);
};
