#pragma once
// The program's headless run on the phone: from the home screen the way a traveller goes (the
// message alerts, the badged tiles, the board with its steps and a tracked flight, the board
// dragged back down, the tracked-flight box and its detail pages, a tracked departure's gate shown on
// the map, the tracked-flight list, the messages, a screen still to come, future flights, push settings, the info screen, the magazine
// page, the webcam, the campaign banners, the terminal map and the duty-free catalogue), writing a
// PNG of each step. Main thread only; it runs the main loop while it waits.

#include "app/HomeViewController.h"
#include "headless/HeadlessWalk.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

class HomeWalk : public HeadlessWalk {
public:
    HomeWalk(std::shared_ptr<ui::Window> window, std::shared_ptr<HomeViewController> home,
             std::filesystem::path folder, std::ostream& out);

    // 0 when every step showed what it should and every picture was written.
    int run();

private:
    // Waits for the messages of the launch and their alerts; pictures the first and closes them.
    bool messageAlerts();
    bool openTile(int tag);
    // Closes the child shown with its own back action.
    bool closeChild();
    bool boardSteps();
    bool dragBoardBack();
    bool trackedFlightBox();
    // A screen the home presents modally: its picture, then it is dismissed.
    bool modalStep(const std::string& name, void (HomeViewController::*open)());
    // A child screen the home slides in: its picture once `ready` holds; false when it never did.
    bool childStep(const std::string& name, const std::function<void()>& open,
                   const std::function<bool()>& ready = {});
    // A tracked departure's detail page, its actions, and "show gate on map": the map with the
    // flight's gate pinned, then the map and the pages closed.
    bool gateOnMap();
    // The tracked-flight page in view shows its destination's cover and its weather symbol.
    bool flightPagePicturesShown() const;
    bool webcam();
    bool banners();
    // The map tile's map, walked through and closed.
    bool map();

    std::shared_ptr<HomeViewController> m_home;
};
