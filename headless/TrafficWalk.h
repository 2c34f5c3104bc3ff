#pragma once
// The headless walk's train and bus steps on a phone: the train tile, "lil" typed into the stop
// field and a stop chosen from the drop-down, the trips from the airport, tomorrow's, airport-only,
// a row's deviation notices and its journey-planner page, then the bus tile; a PNG each. Main
// thread only; the waits run the main loop.

#include "headless/HeadlessWalk.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

class HomeViewController;
class TrafficViewController;

class TrafficWalk : public HeadlessWalk {
public:
    TrafficWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out, std::string prefix);

    // Opens the train tile (2), walks its steps, then the bus tile (3); home again after each.
    bool phone(HomeViewController& home);

private:
    TrafficViewController* openTile(HomeViewController& home, int tag);
    // Until the screen's trip list (and its stop search) has no request running.
    bool waitForTrips(TrafficViewController& screen);
    bool chooseStop(TrafficViewController& screen);
    // Taps the first shown row button with the tag (16 deviations, 15 transfer).
    bool tapRowButton(TrafficViewController& screen, int tag);
    bool alertStep(TrafficViewController& screen);
    bool transferStep(TrafficViewController& screen);
};
