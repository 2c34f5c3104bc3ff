/*
 * Steps through the tablet's travel hub, from trains to buses, parking, taxi, rental and the
 * deviation popover. openHub stores the hub in m_hub, and the other steps use it without a null
 * test, so it must succeed first; its failure is the one that ends the run early. Most steps tap a
 * button, wait with waitForQuiet until the traffic and parking panes have no work running, and
 * then take the picture. Panels and popovers are closed within their own step so that the next
 * button can be reached.
 */
#include "headless/TabletToFromWalk.h"

#include "app/iPadContainerViewController.h"
#include "app/iPadMenuViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "transport/iPadAutocompleteView.h"
#include "transport/iPadParkingView.h"
#include "transport/iPadServicesView.h"
#include "transport/iPadToFromViewController.h"
#include "transport/iPadTrafficView.h"

TabletToFromWalk::TabletToFromWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder,
                                   std::ostream& out, std::string prefix)
    : HeadlessWalk(std::move(window), std::move(folder), out, std::move(prefix))
{
}

bool TabletToFromWalk::waitForQuiet(const std::string& what)
{
    auto* hub = m_hub.get();
    // Both panes are asked, whichever is in view, so a request left over from the previous step
    // also holds up the next picture.
    return waitFor(what, [hub] {
        return !hub->viewTraffic->isSearching() && hub->viewParking->activeRequestsCount() == 0;
    });
}

bool TabletToFromWalk::openHub(iPadContainerViewController& container)
{
    ui::TestDriver driver(m_window);
    if (!container.menuShown())
        container.showMenu();
    settle();
    auto* cell = container.menuViewController()->cellForRow(ToFromRow);
    if (!cell || !driver.tap(*cell))
        return false;
    settle();
    m_hub = container.toFromViewController();
    // The order matters: the wait reads the hub, so the null test has to come before it.
    return m_hub && container.currentViewController() == m_hub && waitForQuiet("hub's first trips and prices");
}

bool TabletToFromWalk::chooseStop()
{
    auto& traffic = *m_hub->viewTraffic;
    // A stop that is already set is kept. Trains and buses both come through here, and the search
    // is typed just when the current criteria have no stop.
    if (!traffic.criteria().stopId.empty())
        return true;
    ui::TestDriver driver(m_window);
    auto drop = std::dynamic_pointer_cast<iPadAutocompleteView>(traffic.viewAutocomplete);
    if (!drop || !driver.tap(*traffic.fieldSearch) || !driver.type("lil"))
        return false;
    // The list may be empty with no search running just after typing, so both conditions are
    // needed. A search without matches ends in the timeout and fails the step.
    if (!waitFor("stop list", [&drop] { return !drop->requestSearch() && !drop->arrayData().empty(); }))
        return false;
    auto cell = drop->tableResults->cellForRowAtIndexPath({0, 0});
    return cell && driver.tap(*cell) && waitForQuiet("trips of the chosen stop");
}

bool TabletToFromWalk::trains()
{
    auto& traffic = *m_hub->viewTraffic;
    return chooseStop()
        && shot("1-trains", "(" + std::to_string(traffic.listToQXA().shownProposals().size()) + " to, "
                                + std::to_string(traffic.listFromQXA().shownProposals().size()) + " from)");
}

bool TabletToFromWalk::buses()
{
    ui::TestDriver driver(m_window);
    auto& traffic = *m_hub->viewTraffic;
    if (!driver.tap(*m_hub->buttonBus) || !waitForQuiet("bus trips"))
        return false;
    return chooseStop() && shot("2-buses", traffic.fieldSearch->text());
}

bool TabletToFromWalk::parking()
{
    ui::TestDriver driver(m_window);
    if (!driver.tap(*m_hub->buttonParking) || !waitForQuiet("parking prices"))
        return false;
    auto& pane = *m_hub->viewParking;
    const auto& rows = pane.arrayData();
    // The caption takes the day price of the last row. With no rows it stays empty, as there is no
    // last element to read.
    bool ok = shot("3-parking", rows.empty() ? std::string() : "(P10 per day " + rows.back().at("day") + ")");
    auto& pages = *pane.parkingSubScreensScrollView;
    // Moves one page width to the side, where the calculator is: in a view 700 wide the offset
    // becomes 700.
    pages.setContentOffset({pages.bounds().width(), 0});
    settle();
    if (!driver.tap(*pane.generatePricesButton) || !waitForQuiet("calculator prices"))
        return false;
    // The zone and price pairs keep the table's order and are handed on together with the
    // picture's name.
    std::vector<std::pair<std::string, std::string>> prices;
    for (const auto& row : pane.pricesForTableMutableArray())
        prices.emplace_back(row.at("zone"), row.at("price"));
    return calculatorShot("4-parking-calculator", prices) && ok;
}

bool TabletToFromWalk::services(bool taxi)
{
    ui::TestDriver driver(m_window);
    if (!driver.tap(taxi ? *m_hub->buttonTaxi : *m_hub->buttonRental))
        return false;
    settle();
    auto panel = m_hub->servicesPanel();
    if (!panel)
        return false;
    if (taxi) // it opens on its notice: the list is one tap away
        driver.tap(*panel->infoButton);
    settle();
    bool ok = shot(taxi ? "5-taxi" : "6-rental", "(" + std::to_string(panel->arrayData.size()) + " firms)");
    panel->buttonClosePressed();
    settle();
    // The panel counts as closed once it no longer sits in any view.
    return ok && !panel->superview();
}

bool TabletToFromWalk::deviation()
{
    ui::TestDriver driver(m_window);
    // The steps before this leave the hub on another pane, so the trains are chosen again before
    // the deviation button is tapped.
    if (!driver.tap(*m_hub->buttonTrain) || !waitForQuiet("train trips"))
        return false;
    if (!driver.tap(*m_hub->mDevButton))
        return false;
    settle();
    bool ok = m_hub->popover() && m_hub->popover()->isPopoverVisible() && shot("7-deviation");
    driver.tap({20, 1010}); // outside the popover: it closes
    settle();
    return ok && !m_hub->popover();
}

bool TabletToFromWalk::run(iPadContainerViewController& container)
{
    begin();
    if (!openHub(container))
        return false;
    bool ok = trains();
    // The step is called before the old result is looked at, so one failed pane doesn't keep the
    // others from being pictured.
    ok = buses() && ok;
    ok = parking() && ok;
    ok = services(true) && ok;
    ok = services(false) && ok;
    ok = deviation() && ok;
    return ok;
}
