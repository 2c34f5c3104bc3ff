/*
 * Drives the terminal map through taps and typed text, and reads the map's own objects to judge
 * each step. There are two ways in from a presenting screen: runPresented makes the whole tour,
 * runPresentedGate only checks the pin of one gate. Both get the map from presentedMap and require
 * the presenter to have no modal screen left at the end. The steps of the tour build on each
 * other: openGroup opens the panel that searchText types into, pinFirstResult taps one of its
 * results, and details starts from the callout of that pin.
 */
#include "headless/MapWalk.h"

#include "map/MapAreasDropDownListView.h"
#include "map/MapDataManager.h"
#include "map/MapKartixView.h"
#include "map/MapNavigationAreaSelectorItem.h"
#include "map/MapNavigationCloseItem.h"
#include "map/MapNavigationMenuItem.h"
#include "map/MapPOICalloutView.h"
#include "map/MapPOIDetailsView.h"
#include "map/MapPOIDetailsViewController.h"
#include "map/MapPOIItem.h"
#include "map/MapSearchView.h"
#include "map/MapViewController_iPad.h"
#include "platform/foundation/RunLoop.h"
#include "platform/map/Callout.h"
#include "platform/map/DynamicMapServiceLayer.h"
#include "platform/map/TiledMapServiceLayer.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"

#include <functional>

namespace {

// The first row of the panel's lists that `wanted` accepts; nullopt when none.
std::optional<ui::IndexPath> findRow(MapSearchView& panel,
                                     const std::function<bool(const MapSearchDataContainer&)>& wanted)
{
    // Goes section by section and row by row, so the first match is the topmost one. Null
    // containers are passed over before `wanted` is called, which lets the predicates take a
    // reference.
    auto& rows = panel.dataSource();
    for (int section = 0; section < rows.sectionsCount(); ++section)
        for (int row = 0; row < rows.rowsInSection(section); ++row)
            if (auto container = rows.objectForIndex(row, section); container && wanted(*container))
                return ui::IndexPath::indexPathForRow(row, section);
    return std::nullopt;
}

} // namespace

MapWalk::MapWalk(std::shared_ptr<ui::Window> window, std::shared_ptr<MapViewController> map,
                 std::filesystem::path folder, std::ostream& out, std::string prefix)
    : HeadlessWalk(std::move(window), std::move(folder), out, std::move(prefix))
    , m_map(std::move(map))
{
}

bool MapWalk::waitForMap()
{
    MapDataManager& store = m_map->dataManager();
    // A listed feature is not enough: its id must also be found in the store. Only the first
    // feature of the area is tried, as a sample, and one without a readable id counts as not
    // stored yet.
    auto areaStored = [&store](int area) {
        auto features = store.poiFeaturesListForMapType(area);
        if (features.empty())
            return false;
        auto id = MapDataItem::integerFromValue(features.front()->attribute(MapPOIItem::PoiIDAttribute));
        return id && store.findPoiWithID(*id, area);
    };
    // Both areas are awaited, not just the one in view, because arrivals switches to the other
    // later in the tour.
    bool stored = foundation::RunLoop::main().runUntil([&] { return areaStored(0) && areaStored(1); }, LoadTimeout);
    if (!stored)
        m_out << "The map's places did not come.\n";
    // waitForDrawing stands first so that the map comes to rest even when the places never
    // arrived; the step fails all the same.
    return waitForDrawing() && stored;
}

bool MapWalk::waitForDrawing()
{
    // The size test has to come before at(0) and at(1), which throw when the layer is missing.
    // Layer 0 must be the tiled base and layer 1 the dynamic place labels; a layer of another type
    // keeps the wait going until it runs out.
    MapKartixView& view = *m_map->mapView();
    return waitFor("map's tiles and place labels", [&view] {
        if (view.mapLayers().size() < 2 || view.isAnimating())
            return false;
        auto base = std::dynamic_pointer_cast<map::TiledMapServiceLayer>(view.mapLayers().at(0));
        auto places = std::dynamic_pointer_cast<map::DynamicMapServiceLayer>(view.mapLayers().at(1));
        return base && places && base->pendingTileCount() == 0 && places->showsVisibleArea();
    });
}

bool MapWalk::openGroup()
{
    ui::TestDriver driver(m_window);
    if (!driver.tap(*m_map->findItem->menuButton))
        return false;
    settle();
    MapSearchView* panel = m_map->searchView.get();
    if (!panel || !panel->isShowed())
        return false;
    bool ok = shot("2-search-panel", "(" + std::to_string(panel->dataSource().dataCount()) + " rows)");
    auto group = findRow(*panel, [](const MapSearchDataContainer& row) { return row.canBeExpanded(); });
    if (!group)
        return false;
    // The group is scrolled to the top and laid out before its cell is asked for, since the tap
    // needs a cell on the screen.
    panel->tableView->scrollToRowAtIndexPath(*group, ui::TableViewScrollPosition::Top, false);
    m_window->layoutIfNeeded();
    auto cell = panel->tableView->cellForRowAtIndexPath(*group);
    if (!cell || !driver.tap(*cell))
        return false;
    settle();
    // The row is fetched again by the same index path, so that the check reads the list as it is
    // after the tap and not the container found before it.
    auto opened = panel->dataSource().objectForIndexPath(*group);
    return ok && opened && opened->isExpanded() && shot("3-group-open", "(" + opened->titleString + ")");
}

// Works on the panel that openGroup left open. Tap, typing and return are chained, so nothing is
// typed unless the field took the tap. A hidden tab bar is the sign that the panel has gone over
// to search results.
bool MapWalk::searchText()
{
    ui::TestDriver driver(m_window);
    MapSearchView& panel = *m_map->searchView;
    if (!driver.tap(*panel.searchField) || !driver.type(SearchText) || !driver.pressReturn())
        return false;
    settle();
    return panel.isTabBarHidden() && shot("4-search", std::string("(\"") + SearchText + "\", "
                                                          + std::to_string(panel.dataSource().dataCount()) + " rows)");
}

bool MapWalk::pinFirstResult()
{
    ui::TestDriver driver(m_window);
    MapSearchView& panel = *m_map->searchView;
    // Two kinds of row are skipped: those of no height, which cannot be tapped, and those whose
    // data item is not a place.
    auto result = findRow(panel, [](const MapSearchDataContainer& row) {
        return row.cellHeight() > 0 && std::dynamic_pointer_cast<MapPOIItem>(row.dataItem()) != nullptr;
    });
    if (!result)
        return false;
    panel.tableView->scrollToRowAtIndexPath(*result, ui::TableViewScrollPosition::Top, false);
    m_window->layoutIfNeeded();
    auto cell = panel.tableView->cellForRowAtIndexPath(*result);
    if (!cell || !driver.tap(*cell))
        return false;
    // The map moves to the place: its labels are drawn again for the new area.
    bool drawn = settle() && waitForDrawing();
    // Three things must agree before the picture: the panel has closed, exactly one place is
    // marked and its callout is visible. details relies on that callout.
    const MapKartixView& view = *m_map->mapView();
    return drawn && !panel.isShowed() && view.markedPOIs().size() == 1 && !view.callout().isHidden() && shot("5-pin");
}

// Both devices end in the same test, a navigation controller with the details on top; only its
// holder differs. A null holder passes through dynamic_cast as null, so the function also serves
// to check that the details have closed.
MapPOIDetailsViewController* MapWalk::detailsScreen() const
{
    ui::ViewController* holder = m_map->presentedViewController();
    if (auto* tablet = dynamic_cast<MapViewController_iPad*>(m_map.get()))
        holder = tablet->modalController.get();
    auto* navigation = dynamic_cast<ui::NavigationController*>(holder);
    return navigation ? dynamic_cast<MapPOIDetailsViewController*>(navigation->topViewController()) : nullptr;
}

bool MapWalk::details()
{
    ui::TestDriver driver(m_window);
    // Needs the callout left by pinFirstResult. A hidden info view means there are no details to
    // open, and the step fails without a tap.
    auto callout = std::dynamic_pointer_cast<MapPOICalloutView>(m_map->mapView()->callout().customView());
    if (!callout || callout->infoView->isHidden() || !driver.tap(*callout->infoButton))
        return false;
    settle();
    MapPOIDetailsViewController* page = detailsScreen();
    if (!page || !page->detailsView())
        return false;
    MapPOIDetailsView& view = *page->detailsView();
    bool filled = waitFor("place's details",
                          [&view] { return view.poiDetails() && view.webView && !view.webView->isLoading(); });
    filled = waitForPictures() && filled;
    // `filled` stands first because poiDetails() is known to be there only once the wait has
    // succeeded; the name is not read otherwise. The page is closed below even when it did not
    // fill.
    bool ok = filled && shot("6-details", "(" + view.poiDetails()->name + ")");
    // The close button is expected in the first of the right bar items. An empty list and an item
    // of another type both give null, which fails the step.
    auto close = page->rightBarButtonItems.empty()
                     ? nullptr
                     : std::dynamic_pointer_cast<MapNavigationCloseItem>(page->rightBarButtonItems.front());
    if (!close || !driver.tap(*close->closeButton))
        return false;
    settle();
    return ok && !detailsScreen();
}

// The area type is checked before the long wait, so a choice that did not take effect fails at
// once. waitForMap then runs again, because the tiles and labels of the new area have to be drawn.
bool MapWalk::arrivals()
{
    ui::TestDriver driver(m_window);
    if (!driver.tap(*m_map->areaSelectorItem->dropdownButton))
        return false;
    settle();
    if (!driver.tap(*m_map->dropDownList->arrivalButton))
        return false;
    settle();
    return m_map->mapView()->currentMapType() == MapViewController::ArrivalArea && waitForMap() && shot("7-arrivals");
}

// The results of both waits are dropped: what is marked afterwards decides. Exactly one place may
// be marked, and its id must equal that of the place the store finds for `gate` in the departure
// area, so a pin on a neighbouring gate fails.
bool MapWalk::pinnedGate(const std::string& gate)
{
    const MapKartixView& view = *m_map->mapView();
    waitFor("gate's pin", [&view] { return !view.markedBasePOIs().empty(); });
    waitForDrawing(); // the move to the gate
    auto place = m_map->dataManager().findPoiWithGate(gate, MapViewController::DepartureArea);
    const auto marked = view.markedBasePOIs();
    if (!place || marked.size() != 1
        || MapDataItem::integerFromValue(marked.front()->attribute(MapPOIItem::PoiIDAttribute)) != place->id()) {
        m_out << "Gate " << gate << " was not marked on the map.\n";
        return false;
    }
    auto callout = std::dynamic_pointer_cast<MapPOICalloutView>(view.callout().customView());
    // A missing or hidden callout gives an empty title, which is still printed but fails the step
    // without a picture.
    const std::string title = callout && !view.callout().isHidden() ? callout->titleLabel->text() : "";
    m_out << "Gate on the map: " << gate << " (its callout: \"" << title << "\")\n";
    return !title.empty() && shot("gate", "(" + title + ")");
}

// m_map shares ownership of the screen, so it can still be asked for its presenter after it has
// been dismissed.
bool MapWalk::close()
{
    ui::TestDriver driver(m_window);
    bool tapped = driver.tap(*m_map->closeItem->closeButton);
    settle();
    return tapped && !m_map->presentingViewController();
}

// A failed step does not stop the tour. close stands first in the return so that the map is closed
// in any case; `&&` binds tighter than `?:`, so the result is 0 only when both sides hold.
int MapWalk::run()
{
    begin();
    bool ok = waitForMap() && shot("1-departures");
    ok = openGroup() && ok;
    ok = searchText() && ok;
    ok = pinFirstResult() && ok;
    ok = details() && ok;
    ok = arrivals() && ok;
    return close() && ok ? 0 : 1;
}

// Static because no walk exists before there is a map to give it. The result of the wait is not
// used: the casts reject a null screen as well as a wrong one.
std::shared_ptr<MapViewController> MapWalk::presentedMap(ui::ViewController& presenter, std::ostream& out)
{
    foundation::RunLoop::main().runUntil([&] { return presenter.presentedViewController() != nullptr; }, LoadTimeout);
    waitUntilIdle(out);
    auto* navigation = dynamic_cast<ui::NavigationController*>(presenter.presentedViewController());
    auto* screen = navigation ? dynamic_cast<MapViewController*>(navigation->topViewController()) : nullptr;
    if (!screen) {
        out << "The map did not open.\n";
        return nullptr;
    }
    // dynamic_cast has already found the type, so the static cast holds. The shared pointer lets
    // the walk keep the map beyond its dismissal.
    return std::static_pointer_cast<MapViewController>(screen->shared_from_this());
}

bool MapWalk::runPresented(const std::shared_ptr<ui::Window>& window, ui::ViewController& presenter,
                           const std::filesystem::path& folder, std::ostream& out, const std::string& prefix)
{
    auto map = presentedMap(presenter, out);
    if (!map)
        return false;
    // The presenter is asked only after waitUntilIdle, when the closing has had time to finish.
    bool ok = MapWalk(window, map, folder, out, prefix).run() == 0;
    ok = waitUntilIdle(out) && ok;
    return ok && !presenter.presentedViewController();
}

bool MapWalk::runPresentedGate(const std::shared_ptr<ui::Window>& window, ui::ViewController& presenter,
                               const std::filesystem::path& folder, std::ostream& out, const std::string& prefix,
                               const std::string& gate)
{
    auto map = presentedMap(presenter, out);
    if (!map)
        return false;
    MapWalk walk(window, map, folder, out, prefix);
    // The tour's run is not used here, so begin has to be called by hand before the first step.
    walk.begin();
    // Without the map's places there is nothing to compare the gate with, so pinnedGate is
    // skipped; close follows in either case.
    bool ok = walk.waitForMap() && walk.pinnedGate(gate);
    ok = walk.close() && ok;
    ok = waitUntilIdle(out) && ok;
    return ok && !presenter.presentedViewController();
}
