#pragma once
// Fixture of the search panel's tests: a map store in a temporary folder filled through the
// import with both areas (three groups, plain subcategories and twelve gates in departures; two
// places in arrivals), the panel loaded over it in a 568 x 320 window on the manual clock, and a
// delegate that writes down what the panel reports.

#include "MapDataManagerTestSupport.h"

#include "map/MapSearchCellView.h"
#include "map/MapSearchView.h"
#include "map/MapSearchViewDelegate.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <memory>
#include <string>
#include <vector>

namespace mapsearchtest {

struct Selection {
    bool gates = false;
    std::vector<std::int64_t> ids; // sorted
    int mapType = -1;
    bool operator==(const Selection&) const = default;
};

class Recorder : public MapSearchViewDelegate {
public:
    void searchViewDidClosed(MapSearchView&) override { ++closed; }
    void searchViewDidSelecteListOfPOI(const std::vector<std::int64_t>& ids, int mapType) override;
    void searchViewDidSelectListOfGates(const std::vector<std::int64_t>& ids, int mapType) override;

    int closed = 0;
    std::vector<Selection> selections;
};

class MapSearchViewTest : public ::testing::Test {
protected:
    MapSearchViewTest();
    ~MapSearchViewTest() override;

    // Imports one area and waits for its report.
    void import(int mapType, foundation::Value subcategories, foundation::Value zones,
                const std::vector<mapstoretest::Place>& places);
    // Both areas of the fixture's data.
    void importAreas();
    // Loads the panel into the window (hidden, as the map screen first adds it).
    void load();
    // Shows the panel animated and lets the animation end.
    void open(int mapType = 0);

    ui::TableView& table() { return *panel->tableView; }
    // The titles of the rows shown (height above 0), top to bottom.
    std::vector<std::string> rowTitles();
    // The visible cell whose title is `title`; nullptr when none.
    MapSearchCellView* cellTitled(const std::string& title);
    // Taps the row with that title and lets its animations end; false when it is not on screen.
    bool tapRow(const std::string& title);
    // Taps the search field, types the text and, when told, presses the search key.
    void typeSearch(const std::string& text, bool submit = true);

    testsupport::TempAppDir dir;
    testsupport::ManualClock clock;
    std::unique_ptr<MapDataManager> store;
    Recorder recorder;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<MapSearchView> panel;
    std::unique_ptr<ui::TestDriver> driver;
};

} // namespace mapsearchtest
