#pragma once
// The program's headless run through the terminal map, on a phone or a tablet: the departure area
// once its places are in, the search panel, a group opened, a searched text, a result pinned with
// its callout, the place's details from the callout's info button, and the arrival area chosen in
// the area list; a PNG of each step, then the map is closed. Also the map a tracked departure
// opens on its gate. Main thread only; it runs the main loop while it waits.

#include "headless/HeadlessWalk.h"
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
    // The map a tracked departure opens on its gate over `presenter`: waits for it and its places,
    // pictures the gate pinned as "<prefix>gate.png", prints the gate and closes the map. False
    // when the map never came, `gate` was not the one pinned, or the map did not close.
    static bool runPresentedGate(const std::shared_ptr<ui::Window>& window, ui::ViewController& presenter,
                                 const std::filesystem::path& folder, std::ostream& out, const std::string& prefix,
                                 const std::string& gate);

private:
    // The map screen presented over `presenter`, once it has come; nullptr (said) when it did not.
    static std::shared_ptr<MapViewController> presentedMap(ui::ViewController& presenter, std::ostream& out);
    // The map's pinned place, once the tracked flight's gate is marked.
    bool pinnedGate(const std::string& gate);
    // Taps the close item; true when the map has gone.
    bool close();
    // Both areas stored and the map's pictures drawn.
    bool waitForMap();
    // The map at rest with its tiles and the place labels of the area in view drawn.
    bool waitForDrawing();
    bool openGroup();
    bool searchText();
    bool pinFirstResult();
    bool details();
    bool arrivals();
    // The details opened from the callout: presented on a phone, a panel on a tablet.
    MapPOIDetailsViewController* detailsScreen() const;

    std::shared_ptr<MapViewController> m_map;
};
