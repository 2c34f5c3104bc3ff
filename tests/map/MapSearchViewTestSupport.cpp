/*
 * Sets up a real store with two small areas and shows the search panel on it in a phone-sized
 * window, worked by simulated taps and typing. A test imports first and then calls open, which
 * builds window, panel and driver once and waits for the panel to slide in; the helpers for rows
 * and typing need these objects. Rows are looked up by title among the visible cells, so one that
 * is closed or scrolled away is not found. What the panel reports to its delegate is gathered in
 * the recorder, places and gates in one list.
 */
#include "MapSearchViewTestSupport.h"

#include "platform/foundation/RunLoop.h"

#include <algorithm>

using foundation::Value;
using mapstoretest::coded;
using mapstoretest::Place;

namespace mapsearchtest {

namespace {

// The ids are sorted so that tests can compare selections without depending on the order the panel
// gives them in.
Selection selection(bool gates, std::vector<std::int64_t> ids, int mapType)
{
    std::ranges::sort(ids);
    return {gates, std::move(ids), mapType};
}

} // namespace

void Recorder::searchViewDidSelecteListOfPOI(const std::vector<std::int64_t>& ids, int mapType)
{
    selections.push_back(selection(false, ids, mapType));
}

void Recorder::searchViewDidSelectListOfGates(const std::vector<std::int64_t>& ids, int mapType)
{
    selections.push_back(selection(true, ids, mapType));
}

// 14 December 2025 10:00 UTC.
MapSearchViewTest::MapSearchViewTest()
    : clock(foundation::Date::fromTimeIntervalSince1970(1765706400))
{
    foundation::RunLoop::main();
    store = std::make_unique<MapDataManager>(dir.path() / MapDataManager::StoreFileName, "ENGELSK");
}

MapSearchViewTest::~MapSearchViewTest()
{
    // A test that never opened the panel has none. The delegate is detached before the run loop is
    // drained, so late work reports nothing to the recorder. The store goes last because the panel
    // was built on a reference to it.
    if (panel) {
        panel->setDelegate(nullptr);
        panel->removeFromSuperview();
    }
    foundation::RunLoop::main().runUntilIdle();
    driver.reset();
    panel.reset();
    window.reset();
    store.reset();
}

void MapSearchViewTest::import(int mapType, Value subcategories, Value zones, const std::vector<Place>& places)
{
    // The import reports through a callback, so the main run loop is run until the flag is set,
    // for at most 30 seconds. The flag is atomic, so it may be set from another thread.
    std::atomic<bool> done = false;
    store->parseDataForArea(mapType, Value(foundation::Array{}), std::move(subcategories), std::move(zones),
                            mapstoretest::features(places), [&](int) { done = true; });
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return done.load(); }, 30));
}

void MapSearchViewTest::importAreas()
{
    std::vector<Place> departures = {
        {101, "Burger Bar", 33, 1, "Burger"},
        {102, "Coffee Corner", 33, 2, "Kaffe|Coffee"},
        {103, {}, 33, 1},
        {104, "Duty Free", 32, 1},
        {105, "Lounge", 12, 2},
        {106, "Cash", 5, 1},
        {107, "Info Desk", 6, 1},
        {108, "Apotek", 7, 2},
        {109, "Smoking Room", 8, 2},
        {110, "WC North", 9, 1},
        {111, "WC South", 9, 2},
    };
    // Gives the gates A1 to A12 the ids 201 to 212, the first six at Pier A and the rest at Pier
    // B.
    for (int n = 1; n <= 12; ++n)
        departures.push_back({200 + n, "A" + std::to_string(n), 22, n <= 6 ? 1 : 2});
    import(0,
           coded({{33, "Eat"}, {32, "Shops"}, {12, "Services"}, {5, "ATM"}, {6, "Info"}, {7, "Pharmacy"},
                  {8, "Smoking"}, {9, "Toilets"}, {22, "Gate"}}),
           coded({{1, "Pier A"}, {2, "Pier B"}}), departures);
    import(1, coded({{40, "Baggage"}, {41, "Cafe"}}), coded({{3, "Hall"}}),
           {{301, "Belt 1", 40, 3, "Belt"}, {302, "Arrival Cafe", 41, 3, "Coffee|Kaffe"}});
}

void MapSearchViewTest::load()
{
    window = std::make_shared<ui::Window>(ui::Rect{0, 0, 568, 320});
    window->makeKeyAndVisible();
    panel = MapSearchView::loadFromNib(nullptr, *store);
    ASSERT_TRUE(panel);
    panel->setDelegate(&recorder);
    window->addSubview(panel);
    panel->setFrame(window->bounds());
    window->layoutIfNeeded();
    driver = std::make_unique<ui::TestDriver>(window);
}

void MapSearchViewTest::open(int mapType)
{
    // Later calls reuse the panel with its lists and scroll positions, so a test can hide it and
    // open it again.
    if (!panel)
        load();
    panel->setMapType(mapType);
    panel->showAnimated(true);
    driver->advance(MapSearchView::AnimationDuration);
    driver->runUntilIdle();
}

std::vector<std::string> MapSearchViewTest::rowTitles()
{
    window->layoutIfNeeded();
    std::vector<std::string> titles;
    for (const auto& cell : table().visibleCells()) {
        auto* row = dynamic_cast<MapSearchCellView*>(cell.get());
        // The rows of a closed group are cells of height 0 and do not count as shown.
        if (row && row->frame().height() > 0 && row->itemTitleLabel)
            titles.push_back(row->itemTitleLabel->text());
    }
    return titles;
}

// The cell still belongs to the table, so look it up again after anything that changes the rows.
MapSearchCellView* MapSearchViewTest::cellTitled(const std::string& title)
{
    window->layoutIfNeeded();
    for (const auto& cell : table().visibleCells()) {
        auto* row = dynamic_cast<MapSearchCellView*>(cell.get());
        if (row && row->frame().height() > 0 && row->itemTitleLabel && row->itemTitleLabel->text() == title)
            return row;
    }
    return nullptr;
}

bool MapSearchViewTest::tapRow(const std::string& title)
{
    MapSearchCellView* cell = cellTitled(title);
    if (!cell || !driver->tap(*cell))
        return false;
    // Waits for rows to finish opening or closing, so heights and positions are final when the
    // caller reads them.
    driver->advance(ui::TableView::rowAnimationDuration);
    driver->runUntilIdle();
    return true;
}

void MapSearchViewTest::typeSearch(const std::string& text, bool submit)
{
    ASSERT_TRUE(driver->tap(*panel->searchField));
    ASSERT_TRUE(driver->type(text));
    // Without the return key the text stays in the field unsearched, with the field still being
    // edited.
    if (submit) {
        ASSERT_TRUE(driver->pressReturn());
        driver->advance(MapSearchView::AnimationDuration);
        driver->runUntilIdle();
    }
}

} // namespace mapsearchtest
