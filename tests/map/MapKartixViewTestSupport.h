#pragma once
// Fixture of the terminal map view's tests: the stand-in's map services on loopback, a map store
// in a temporary folder, the shipped module bundle in a chosen language, a phone window holding
// the view on the manual clock, and a delegate that writes down what the view reports.

#include "map/MapBundle.h"
#include "map/MapDataManager.h"
#include "map/MapKartixView.h"
#include "map/MapKartixViewDelegate.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ui {
class Window;
}

namespace mapviewtest {

class Recorder : public MapKartixViewDelegate {
public:
    void mapView(MapKartixView&, std::int64_t didSelectPOIDetailsWithID) override;
    void mapView(MapKartixView&, std::nullptr_t, int forMapType) override;
    void mapViewDidGetTouch(MapKartixView&) override { ++touches; }

    bool loaded(int mapType) const;
    // Any report made on the main thread.
    bool reportedOnMainThread() const;

    mutable std::mutex mutex;
    std::vector<int> loadedTypes;
    bool onMainThread = false;
    std::vector<std::int64_t> details;
    int touches = 0;
};

class MapViewTest : public ::testing::Test {
protected:
    MapViewTest();
    ~MapViewTest() override;

    // Makes the view in that language (a BCP 47 tag), sets its layers up and frames the terminal.
    void start(const std::string& language = "en-GB", double width = 320, double height = 568);
    bool waitFor(const std::function<bool()>& predicate, double seconds = 15);
    bool waitForBothAreas() { return waitFor([&] { return recorder.loaded(0) && recorder.loaded(1); }); }
    // Lets animations on the manual clock run to their end.
    void settle();
    // The area's feature whose name (in the bundle's language) is `name`; nullptr when none.
    map::FeatureRef featureNamed(int mapType, const std::string& name) const;
    // Some feature of the area whose place is stored with that subcategory; nullptr when none.
    map::FeatureRef featureWithSubcategory(int mapType, std::int64_t subcategory);

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock;
    std::unique_ptr<MapBundle> bundle;
    std::unique_ptr<MapDataManager> store;
    Recorder recorder;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<MapKartixView> view;
};

} // namespace mapviewtest
