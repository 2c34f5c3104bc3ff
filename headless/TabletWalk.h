#pragma once
// The program's headless run on the tablet: from the flight screen the way a traveller goes (today's
// departures, the arrivals of the day after tomorrow, a search, tracking a flight, the tracked-flight
// list in edit mode, the info, webcam and future-flight panels), then the side menu with its
// badges, the messages popover, the magazine page and the terminal map from the menu, writing a PNG
// of each step. Main thread only; it runs the main loop while it waits.

#include "app/iPadContainerViewController.h"
#include "headless/HeadlessWalk.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

class TabletWalk : public HeadlessWalk {
public:
    TabletWalk(std::shared_ptr<ui::Window> window, std::shared_ptr<iPadContainerViewController> container,
               std::filesystem::path folder, std::ostream& out);

    // 0 when every step showed what it should and every picture was written.
    int run();

private:
    iPadFlightViewController& board() const { return *m_container->flightViewController(); }
    // Waits for the launch's message alerts and closes them.
    void closeMessageAlerts();
    // Waits until the board has loaded its window of flights; false on a timeout or an error alert.
    bool waitForBoard();
    bool shotOfBoard(const std::string& name);
    bool search();
    bool trackAFlight();
    bool trackedFlightList();
    // Opens a panel with `open`, waits for its pictures, pictures it and closes it with a touch outside it.
    bool panel(const std::string& name, const std::function<void()>& open);
    bool menuWithBadges();
    bool messagesPopover();
    bool magazine();
    // The menu's map, walked through and closed.
    bool map();

    std::shared_ptr<iPadContainerViewController> m_container;
};
