#pragma once
// The headless walk's parking steps on a phone: tile 4's zone bubbles once the prices came, the
// calculator's prices for the default stay, the reminder by hand, the car's pin on the satellite
// map and the parking message page, a picture each. Main thread only; the waits run the main loop.

#include "headless/HeadlessWalk.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

class HomeViewController;
class ParkingViewController;

class ParkingWalk : public HeadlessWalk {
public:
    ParkingWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                std::string prefix);

    // Opens tile 4, walks its steps and goes back home.
    bool phone(HomeViewController& home);

private:
    bool bubbles(ParkingViewController& screen);
    bool calculator(ParkingViewController& screen);
    bool reminder(ParkingViewController& screen);
    bool pin(ParkingViewController& screen);
    bool message(ParkingViewController& screen);
};
