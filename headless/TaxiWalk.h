#pragma once
// The headless walk's taxi step on a phone: tile 10 opens the taxi and car-rental screen on its
// taxi list, then the rental tab brings the car-rental list in; a PNG each. Main thread only; the
// waits run the main loop.

#include "headless/HeadlessWalk.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

class HomeViewController;

class TaxiWalk : public HeadlessWalk {
public:
    TaxiWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out, std::string prefix);

    // Opens tile 10, pictures both tabs and goes home again.
    bool phone(HomeViewController& home);
};
