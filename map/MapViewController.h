#pragma once
// The terminal map screen. Its map view comes in a later version: for now it is the screen grey
// under a titled top bar whose back button closes the map, and it keeps the gate to show and the
// area chosen. Main thread only; make it with std::make_shared.

#include "core/ScreenTopBar.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

class MapViewController : public ui::ViewController {
public:
    // The areas of the terminal (map types).
    static constexpr int DepartureArea = 0;
    static constexpr int ArrivalArea = 1;

    // The interface file of the device family: "MapViewController~iphone" or "MapViewController~ipad".
    static std::string nibNameForCurrentDevice();

    explicit MapViewController(std::string nibName);

    void loadView() override;
    void viewDidLoad() override;

    // The gate to mark once the map's places have loaded; nullopt for none.
    void setSelectedGate(std::optional<std::string> gate) { mSelectedGate = std::move(gate); }
    const std::optional<std::string>& selectedGate() const { return mSelectedGate; }
    // Shows the departure (0) or the arrival (1) area.
    void changeToMapType(int mapType) { mMapType = mapType; }
    int mapType() const { return mMapType; }

    const std::shared_ptr<ScreenTopBar>& topBar() const { return mTopBar; }

private:
    std::optional<std::string> mSelectedGate;
    int mMapType = DepartureArea;
    std::shared_ptr<ScreenTopBar> mTopBar;
};
