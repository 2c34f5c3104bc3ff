/*
 * Runs the whole tablet tour and turns it into an exit code, 0 when all steps succeeded and 1
 * otherwise. It starts on the flight board (both directions, search, tracking, info panels), goes
 * on to the side menu's own entries, and then hands the window, folder and output stream to the
 * specialised walks. The steps share one live app, so each has to leave the screen as the next
 * expects it: filters are reset, the search is cancelled, popups are closed, and the menu stays
 * open from the badge picture until the magazine is chosen.
 */
#include "headless/TabletWalk.h"

#include "core/StorageManager.h"
#include "headless/BoardWalk.h"
#include "headless/DawnpassWalk.h"
#include "headless/MapWalk.h"
#include "headless/PromotionsWalk.h"
#include "headless/ShopWalk.h"
#include "headless/TabletDutyFreeWalk.h"
#include "headless/TabletToFromWalk.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"

namespace {

// The side menu's row of the map.
constexpr int MapRow = 6;

} // namespace

TabletWalk::TabletWalk(std::shared_ptr<ui::Window> window, std::shared_ptr<iPadContainerViewController> container,
                       std::filesystem::path folder, std::ostream& out)
    : HeadlessWalk(std::move(window), std::move(folder), out)
    , m_container(std::move(container))
{
}

void TabletWalk::closeMessageAlerts()
{
    // The messages come with the launch: an alert for each unread one, once the app is idle.
    settle();
    m_out << "Message alerts: " << closeAlerts() << "\n";
}

bool TabletWalk::waitForBoard()
{
    iPadFlightViewController& flights = board();
    // The board is ready when no operation is running and the busy indicator is gone, which means
    // either that there is none or that it has been taken out of its parent view.
    return boardLoaded(foundation::RunLoop::main().runUntil(
        [&flights] { return !flights.operation() && (!flights.viewIndicator || !flights.viewIndicator->superview()); },
        LoadTimeout));
}

bool TabletWalk::shotOfBoard(const std::string& name)
{
    return shot(name, "(" + std::to_string(board().filteredData().size()) + " rows)");
}

bool TabletWalk::search()
{
    ui::TestDriver driver(m_window);
    // The term is picked from the rows now on the board, before the search narrows them, so at
    // least the source of the term is the loaded list.
    const std::string term = BoardWalk::searchTermOf(board().filteredData());
    board().searchButtonAction();
    settle();
    bool typed = board().searchBarView && driver.tap(*board().searchBarView->searchField()) && driver.type(term);
    settle();
    bool ok = typed && BoardWalk::searchFound(term, board().filteredData().size(), m_out) && shotOfBoard("3-search-sk");
    // The search is cancelled even when it failed, because tracking needs the full list again.
    board().cancelSearchButtonAction();
    settle();
    return ok;
}

bool TabletWalk::trackAFlight()
{
    ui::TestDriver driver(m_window);
    auto& storage = StorageManager::sharedStorageManager();
    const auto& rows = board().filteredData();
    // Takes the first flight that qualifies and tries no other: if its tap or the answer fails,
    // the step fails. With statuses D, C and then an empty one, the third row is taken, provided
    // it isn't tracked yet.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const Flight& flight = *rows[row];
        std::string status = flight.status();
        if (status == "D" || status == "A" || status == "C"
            || storage.hasInMyFlights(flight.flight_id(), flight.flight_date(), flight.arr_dep() == "D"))
            continue;
        // The number is copied now, because the flight is a reference into the board's rows and a
        // refresh after the tap may replace them.
        std::string number = flight.flight_id();
        auto indexPath = ui::IndexPath::indexPathForRow(int(row), 0);
        // The row may lie below the visible part, so it is scrolled to the top and laid out before
        // its cell is asked for.
        board().tableRoutes->scrollToRowAtIndexPath(indexPath, ui::TableViewScrollPosition::Top, false);
        m_window->layoutIfNeeded();
        auto cell = board().tableRoutes->cellForRowAtIndexPath(indexPath);
        if (!cell || !driver.tap(*cell))
            return false;
        settle();
        // A missing question is noted but doesn't end the step here; the tap on the answer decides
        // whether to go on, and the result still counts the question as not shown.
        bool asked = ui::AlertView::visibleAlert() != nullptr;
        bool shown = asked && shotOfBoard("4-track-question");
        if (!driver.tapText(foundation::localizedString("yes")))
            return false;
        settle(); // the panel's refresh of the new flight
        auto tracked = storage.getAllMyFlights();
        m_out << "Tracked flights: " << (tracked ? tracked->size() : 0) << " (just added " << number << ")\n";
        return shown && shotOfBoard("5-tracked-flight") && tracked && !tracked->empty();
    }
    // Reached when no row qualified, which includes an empty board.
    return false;
}

bool TabletWalk::trackedFlightList()
{
    board().buttonMyFlightListPressed();
    settle();
    // The list's own edit button puts its rows in edit mode; the list covers the screen.
    ui::TestDriver driver(m_window);
    bool editing = driver.tapText(foundation::localizedString("edit"));
    settle();
    bool shown = m_container->presentedViewController() != nullptr;
    bool ok = shown && editing && shot("6-tracked-list-edit");
    // The list is closed whether or not its picture succeeded, as it covers the board that the
    // next steps use.
    if (shown)
        m_container->dismissViewController(true);
    settle();
    return ok && !m_container->presentedViewController();
}

// Opens a panel through the given function, waits for its pictures and closes it with a tap
// outside. The result is that of the picture; the closing tap doesn't change it.
bool TabletWalk::panel(const std::string& name, const std::function<void()>& open)
{
    open();
    waitForPictures();
    bool ok = shot(name);
    ui::TestDriver driver(m_window);
    driver.tap({5, 1019}); // outside the panel's box: it closes
    settle();
    return ok;
}

// The menu is left open on purpose: the messages and magazine steps look up their cells without
// opening it themselves.
bool TabletWalk::menuWithBadges()
{
    m_container->showMenu();
    settle();
    auto* menu = m_container->menuViewController().get();
    // A missing cell and a hidden badge both read as none. With 3 on the messages and a hidden
    // offers badge the caption is "(messages 3, offers none)".
    auto badge = [menu](int row) -> std::string {
        auto* cell = menu->cellForRow(row);
        return cell && !cell->badgeView->isHidden() ? cell->badgeLabel->text() : "none";
    };
    return shot("10-menu", "(messages " + badge(iPadMenuViewController::MessagesRow) + ", offers "
                              + badge(iPadMenuViewController::PromotionsRow) + ")")
        && m_container->menuShown();
}

bool TabletWalk::messagesPopover()
{
    ui::TestDriver driver(m_window);
    auto* cell = m_container->menuViewController()->cellForRow(iPadMenuViewController::MessagesRow);
    if (!cell || !driver.tap(*cell))
        return false;
    settle();
    auto popover = m_container->menuViewController()->popover();
    bool ok = popover && popover->isPopoverVisible() && shot("11-messages-popover");
    driver.tap({760, 1019}); // outside the popover: it closes
    settle();
    return ok && !m_container->menuViewController()->popover();
}

bool TabletWalk::magazine()
{
    ui::TestDriver driver(m_window);
    auto* cell = m_container->menuViewController()->cellForRow(7);
    if (!cell || !driver.tap(*cell))
        return false;
    auto page = m_container->mallpaperViewController();
    // The web view may not exist yet right after the tap, so its absence counts as still loading.
    // The page also has to be the current screen before it is pictured.
    bool loaded = foundation::RunLoop::main().runUntil(
        [&page] { return page->webView && !page->webView->isLoading(); }, LoadTimeout);
    settle();
    return loaded && m_container->currentViewController() == page && shot("12-magazine");
}

bool TabletWalk::map()
{
    ui::TestDriver driver(m_window);
    // Choosing another entry may have closed the menu, so it is opened again when needed.
    if (!m_container->menuShown())
        m_container->showMenu();
    settle();
    auto* cell = m_container->menuViewController()->cellForRow(MapRow);
    if (!cell || !driver.tap(*cell))
        return false;
    // The map comes from the map's entry a little later, presented over everything.
    return MapWalk::runPresented(m_window, *m_container, m_folder, m_out, "13-map-");
}

int TabletWalk::run()
{
    begin();
    settle(); // the launch picture's fade
    closeMessageAlerts();
    bool ok = waitForBoard() && shotOfBoard("1-departures-today");

    board().switchArivals()->setSelected(1);
    // The day switch counts from zero: 0 is today and 2 the third day. Both switches are set
    // before the wait, so the picture shows the combination and not a step between.
    board().switchDay()->setSelected(2);
    ok = waitForBoard() && shotOfBoard("2-arrivals-day-3") && ok;
    board().switchDay()->setSelected(0);
    board().switchArivals()->setSelected(0);
    // Back to today's departures. The wait is needed although nothing is pictured, because the
    // search takes its term from these rows and tracking looks for a flight among them.
    ok = waitForBoard() && ok;

    ok = search() && ok;
    bool tracked = trackAFlight();
    if (!tracked)
        m_out << "No flight on the board could be tracked.\n";
    // The tracked list is opened just when a flight was added, so that it has a row to show in
    // edit mode.
    ok = tracked && trackedFlightList() && ok;

    ok = panel("7-info", [this] { board().buttonInfoPressed(); }) && ok;
    ok = panel("8-webcam", [this] { board().buttonWebcamPressed(); }) && ok;
    ok = panel("9-future-flights", [this] { board().buttonFutureFlightPressed(); }) && ok;

    ok = menuWithBadges() && ok;
    ok = messagesPopover() && ok;
    ok = magazine() && ok;
    ok = map() && ok;
    // Each of these walks lives for its one statement and marks its files with its own prefix. The
    // prefixes don't follow the running order: the one with 15 runs last.
    ok = PromotionsWalk(m_window, m_folder, m_out, "14-").tablet(*m_container) && ok;
    ok = ShopWalk(m_window, m_folder, m_out, "16-").tablet(*m_container) && ok;
    ok = TabletDutyFreeWalk(m_window, m_folder, m_out, "17-dutyfree-").run(*m_container) && ok;
    ok = TabletToFromWalk(m_window, m_folder, m_out, "18-tofrom-").run(*m_container) && ok;
    ok = DawnpassWalk(m_window, m_folder, m_out, "15-").runFromTabletMenu(*m_container) && ok;
    return ok ? 0 : 1;
}
