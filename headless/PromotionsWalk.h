#pragma once
// The headless walk's promotion steps: on a phone the home screen's promotion tile, on a tablet the
// side menu's promotions row, each pictured once the list and the pictures in view have come.
// Main thread only; the waits run the main loop.

#include "headless/HeadlessWalk.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

class HomeViewController;
class iPadContainerViewController;

class PromotionsWalk : public HeadlessWalk {
public:
    PromotionsWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                   std::string prefix);

    // Opens tile 7, pictures the cards and goes back home.
    bool phone(HomeViewController& home);
    // Opens the promotions from the side menu and pictures the three columns.
    bool tablet(iPadContainerViewController& container);
};
