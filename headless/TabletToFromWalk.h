#pragma once
// The headless walk's tablet to-and-from steps: the menu's to-and-from row opens the hub on trains
// (a stop chosen by typing "lil" when none is saved), then buses, parking with a calculator run,
// the taxi panel, the rental panel and the train-deviation popover; a PNG each. Main thread only;
// the waits run the main loop.

#include "headless/HeadlessWalk.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

class iPadContainerViewController;
class iPadToFromViewController;

class TabletToFromWalk : public HeadlessWalk {
public:
    // The side menu's row of the hub.
    static constexpr int ToFromRow = 1;

    TabletToFromWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                     std::string prefix);

    // True when every step showed what it should and every picture was written.
    bool run(iPadContainerViewController& container);

private:
    bool openHub(iPadContainerViewController& container);
    bool chooseStop();
    bool trains();
    bool buses();
    bool parking();
    // The taxi (true) or rental panel, pictured and closed again.
    bool services(bool taxi);
    bool deviation();
    // Until neither pane has a request running.
    bool waitForQuiet(const std::string& what);

    std::shared_ptr<iPadToFromViewController> m_hub;
};
