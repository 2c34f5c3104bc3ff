/*
 * Walks the train and bus screens through simulated taps and typing, waiting for the running
 * requests to end before each result is checked or pictured. The screens are held as plain
 * pointers found through home, so each is used only until it is dismissed. The train steps build
 * on one another: the stop chosen first decides which trips the later buttons and row steps work
 * on.
 */
#include "headless/TrafficWalk.h"

#include "app/HomeViewController.h"
#include "info/WebViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"
#include "transport/TrafficViewController.h"

TrafficWalk::TrafficWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                         std::string prefix)
    : HeadlessWalk(std::move(window), std::move(folder), out, std::move(prefix))
{
}

// Returns null when the tile is missing, the tap fails or another kind of screen came up. The
// pointer does not keep the screen alive.
TrafficViewController* TrafficWalk::openTile(HomeViewController& home, int tag)
{
    ui::TestDriver driver(m_window);
    HomeMenuItem* tile = home.menuItemWithTag(tag);
    if (!tile || !driver.tap(*tile))
        return nullptr;
    settle();
    return dynamic_cast<TrafficViewController*>(home.presentedViewContoller().get());
}

bool TrafficWalk::waitForTrips(TrafficViewController& screen)
{
    bool ended = foundation::RunLoop::main().runUntil(
        [&screen] {
            // The search is fetched anew at each check, so a request that replaces another during
            // the wait is seen too. No search at all counts as finished.
            const auto& search = screen.mAutocomplete->mRequest();
            return !screen.list().isLoading() && !(search && search->loading());
        },
        LoadTimeout);
    settle();
    return ended;
}

// Succeeds only if the drop-down had rows, its picture was written and tapping the first row left
// the screen with a travel ID.
bool TrafficWalk::chooseStop(TrafficViewController& screen)
{
    ui::TestDriver driver(m_window);
    if (!driver.tap(*screen.textField) || !driver.type("lil"))
        return false;
    bool listed = waitForTrips(screen) && !screen.mAutocomplete->mData().empty();
    listed = listed && shot("train-stops", "(" + std::to_string(screen.mAutocomplete->mData().size()) + " stops)");
    // With nothing listed the cell stays null, so one test below covers an empty drop-down, a
    // failed picture and a missing row.
    auto cell = listed ? screen.mAutocomplete->mTable()->cellForRowAtIndexPath({0, 0}) : nullptr;
    if (!cell || !driver.tap(*cell))
        return false;
    return waitForTrips(screen) && !screen.mTravelID().empty();
}

// Rows are tried in the order the table returns them. One without the button, with it hidden, or
// with its centre outside the table's bounds is passed over, and the first that fits decides the
// result.
bool TrafficWalk::tapRowButton(TrafficViewController& screen, int tag)
{
    ui::TestDriver driver(m_window);
    ui::TableView& table = *screen.mTable;
    for (const auto& cell : table.visibleCells()) {
        auto* button = cell->viewWithTag(tag);
        if (!button || button->isHidden())
            continue;
        // A row cut by the list's top edge is visible, but a tap on its button lands above the list.
        if (table.bounds().contains(button->convertPoint(button->bounds().center(), &table)))
            return driver.tap(*button);
    }
    return false;
}

bool TrafficWalk::alertStep(TrafficViewController& screen)
{
    if (!tapRowButton(screen, TrafficViewController::DeviationTag))
        return false;
    settle();
    // The alert is tested and pictured before it is closed. Closing happens even when the picture
    // failed, as an open alert would cover the next step.
    bool shown = ui::AlertView::visibleAlert() && shot("train-alert");
    closeAlerts();
    return shown;
}

bool TrafficWalk::transferStep(TrafficViewController& screen)
{
    if (!tapRowButton(screen, TrafficViewController::TransferTag))
        return false;
    settle();
    auto* page = dynamic_cast<WebViewController*>(screen.presentedViewController());
    if (!page)
        return false;
    // The web view may not exist yet when the page comes up, so it is tested before its loading
    // state.
    foundation::RunLoop::main().runUntil([page] { return page->webView && !page->webView->isLoading(); }, LoadTimeout);
    settle();
    bool ok = shot("train-transfer", page->requestedUrl());
    screen.dismissViewController(false);
    settle();
    return ok;
}

bool TrafficWalk::phone(HomeViewController& home)
{
    ui::TestDriver driver(m_window);
    TrafficViewController* train = openTile(home, 2);
    if (!train)
        return false;
    // The flag stands last in the lines that follow, so every step runs even after an earlier one
    // failed. Within a line, a failed tap or wait skips the picture.
    bool ok = waitForTrips(*train) && shot("train");
    ok = chooseStop(*train) && shot("train-stop", train->textField->text()) && ok;
    ok = driver.tap(*train->fromButton) && waitForTrips(*train) && shot("train-from") && ok;
    ok = driver.tap(*train->tomorrowButton) && waitForTrips(*train) && shot("train-tomorrow") && ok;
    ok = driver.tap(*train->airportSwitcher) && waitForTrips(*train) && shot("train-airport-only") && ok;
    // Notices and changes are on the whole list: the switch goes back off for the row steps.
    driver.tap(*train->airportSwitcher);
    // The row steps need the reloaded list, since they look for buttons in the rows shown at that
    // moment.
    waitForTrips(*train);
    ok = alertStep(*train) && ok;
    ok = transferStep(*train) && ok;
    train->dismissController();
    settle();

    TrafficViewController* bus = openTile(home, 3);
    // A null bus screen fails the walk here and skips the wait; the train pictures are already
    // written by then.
    ok = bus && waitForTrips(*bus) && shot("bus") && ok;
    if (bus) {
        bus->dismissController();
        settle();
    }
    return ok && !home.presentedViewContoller();
}
