#pragma once
// The program's headless run through the terminal map, on a phone or a tablet: the departure area
// once its places are in, the search panel, a group opened, a searched text, a result pinned with
// its callout, the place's details from the callout's info button, and the arrival area chosen in
// the area list; a PNG of each step, then the map is closed. Main thread only; it runs the main
// loop while it waits.

#include "app/HeadlessWalk.h"
#include "map/MapViewController.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

class MapPOIDetailsViewController;

class MapWalk : public HeadlessWalk {
public:
    // A text the search finds places for.
    static constexpr const char* SearchText = "kaffe";

    // Pictures are named "<prefix><step>.png".
    MapWalk(std::shared_ptr<ui::Window> window, std::shared_ptr<MapViewController> map, std::filesystem::path folder,
            std::ostream& out, std::string prefix = {});

    // 0 when every step showed what it should and every picture was written.
    int run();

    // The map that the map's entry presents over `presenter` a little after a tap: waits for it,
    // walks it and checks that it closed again. False when it never came or a step failed.
    static bool runPresented(const std::shared_ptr<ui::Window>& window, ui::ViewController& presenter,
                             const std::filesystem::path& folder, std::ostream& out, const std::string& prefix);

private:
    // Both areas stored and the map's pictures drawn.
    bool waitForMap();
    bool openGroup();
    bool searchText();
    bool pinFirstResult();
    bool details();
    bool arrivals();
    // The details opened from the callout: presented on a phone, a panel on a tablet.
    MapPOIDetailsViewController* detailsScreen() const;

    std::shared_ptr<MapViewController> m_map;
};
