#pragma once
// Fixture of the map screen's tests: the stand-in's map services and shop catalogue on loopback,
// a map store in a temporary folder, the shipped module bundle, a details manager of the test's,
// and a phone or tablet window whose root screen presents the map in its navigation controller,
// the way the home screen does, on the manual clock (or on the real one, for races between the map's
// data and its callers). The screens hand every features-loaded report to a log before handling it.

#include "map/MapBundle.h"
#include "map/MapDataManager.h"
#include "map/MapKartixView.h"
#include "map/MapNavigationController.h"
#include "map/MapPOIDetailsManager.h"
#include "map/MapViewController.h"
#include "map/MapViewController_iPad.h"
#include "map/MapViewController_iPhone.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/UserInterfaceIdiom.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace mapscreentest {

// The areas whose features-loaded reports reached a screen, in order (any thread).
class ReportLog {
public:
    void record(int mapType);
    int count(int mapType) const;
    std::size_t size() const;

private:
    mutable std::mutex mMutex;
    std::vector<int> mTypes;
};

// A phone or tablet screen that logs each features-loaded report it hears.
template<typename Screen>
class Reporting : public Screen {
public:
    using Screen::Screen;
    using Screen::mapView;

    void mapView(MapKartixView& view, std::nullptr_t didLoadFeatures, int forMapType) override
    {
        reports->record(forMapType);
        Screen::mapView(view, didLoadFeatures, forMapType);
    }

    std::shared_ptr<ReportLog> reports = std::make_shared<ReportLog>();
};

class MapScreenTest : public ::testing::Test {
protected:
    enum class TimeSource { Manual, Real };

    explicit MapScreenTest(TimeSource time = TimeSource::Manual);
    ~MapScreenTest() override;

    // The device family, its window and the root screen that presents the map. Call first.
    void useDevice(ui::UserInterfaceIdiom idiom);
    // A new map screen of the device family in its navigation controller, presented animated;
    // `presented` runs in the presentation's completion, as the callers' own steps do.
    std::shared_ptr<MapViewController> makeScreen();
    void present(const std::shared_ptr<MapViewController>& map,
                 const std::function<void(MapViewController&)>& presented = {});
    void open(const std::function<void(MapViewController&)>& presented = {}) { present(makeScreen(), presented); }
    // Closes the map with its close item and lets the dismissal end.
    void close();

    ReportLog& reports() const { return reportsOf(*screen); }
    static ReportLog& reportsOf(MapViewController& map);
    bool waitFor(const std::function<bool()>& predicate, double seconds = 20);
    // Generous: an import of thousands of places under a sanitizer on a busy machine is slow.
    bool waitForBothAreas() { return waitFor([&] { return reports().count(0) > 0 && reports().count(1) > 0; }, 90); }
    // Lets animations on the manual clock run to their end (manual clock only).
    void settle(double seconds = 1);
    // The main loop's posted tasks and due timers only.
    void runUntilIdle();

    std::size_t placeCount();
    // Places of the stand-in's two areas that have an id.
    static std::size_t standinPlaceCount();
    // The area's feature whose English name is `name`; nullptr when none.
    map::FeatureRef featureNamed(int mapType, const std::string& name) const;
    static std::int64_t idOf(const map::FeatureRef& feature);

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    // Empty on the real clock.
    std::optional<testsupport::ManualClock> clock;
    ui::UserInterfaceIdiom idiom = ui::UserInterfaceIdiom::Phone;
    std::unique_ptr<MapBundle> bundle;
    std::unique_ptr<MapDataManager> store;
    std::unique_ptr<MapPOIDetailsManager> details;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> home;
    std::unique_ptr<ui::TestDriver> driver;
    std::shared_ptr<MapViewController> screen;
};

} // namespace mapscreentest
