#pragma once
// The headless walks' early-booking step, the phone's from its home tile 12 and the tablet's from
// the menu's early-booking row: the screen shown, the offer link it would open printed (the
// browser is not started) and its picture, with a departure tracked. Main thread only; it runs the main loop while it waits.

#include "headless/HeadlessWalk.h"

#include <memory>

class DawnpassViewController;
class HomeViewController;
class iPadContainerViewController;

class DawnpassWalk : public HeadlessWalk {
public:
    DawnpassWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                 std::string prefix);

    // Opens the tile, walks the screen and closes it again.
    bool runFromHome(HomeViewController& home);
    // Opens the menu's row and walks the screen; the screen stays the container's content.
    bool runFromTabletMenu(iPadContainerViewController& container);

    // Unless the first tracked flight is a departure, tracks one of the board's departures: one
    // ahead of the first tracked flight when there is one, so the link names it.
    void trackADepartureFirst();

private:
    bool walk(DawnpassViewController* screen);
};
