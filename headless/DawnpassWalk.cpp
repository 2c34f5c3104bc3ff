/*
 * Opens the early-booking screen from the phone's home or the tablet's menu, prints its link and
 * takes its picture. Both ways in first call trackADepartureFirst, because the link depends on the
 * tracked flights in the shared StorageManager, and then meet in walk. They differ at the end: the
 * phone's screen is dismissed again, the tablet's stays open.
 */
#include "headless/DawnpassWalk.h"

#include "app/HomeViewController.h"
#include "app/iPadContainerViewController.h"
#include "app/iPadMenuViewController.h"
#include "core/Flight.h"
#include "core/StorageManager.h"
#include "platform/foundation/Clock.h"
#include "platform/testing/TestDriver.h"
#include "shopping/DawnpassViewController.h"

namespace {

// The menu's early-booking row.
constexpr int DawnpassRow = 8;
// The home's early-booking tile.
constexpr int DawnpassTile = 12;

} // namespace

DawnpassWalk::DawnpassWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                           std::string prefix)
    : HeadlessWalk(std::move(window), std::move(folder), out, std::move(prefix))
{
}

void DawnpassWalk::trackADepartureFirst()
{
    auto& storage = StorageManager::sharedStorageManager();
    auto tracked = storage.getMyFlights();
    if (tracked && !tracked->empty() && tracked->front()->isDeparture())
        return;
    // Stays empty when nothing is tracked or the first tracked flight has no time; then no
    // departure can count as ahead and the choice falls to the next coming one.
    std::optional<foundation::Date> first;
    if (tracked && !tracked->empty())
        first = tracked->front()->schedule_time();
    // A departure not yet gone ahead of the first tracked flight, else the next coming one: the
    // link then shows the arrival rule.
    const foundation::Date now = foundation::Clock::now();
    FlightRef ahead, coming;
    for (int day : {0, 1}) {
        for (const auto& flight : storage.getFlights(day, true).value_or(std::vector<FlightRef>{})) {
            auto scheduled = flight->schedule_time();
            const std::string status = flight->status();
            if (!scheduled || status == "D" || status == "C"
                || storage.hasInMyFlights(flight->flight_id(), flight->flight_date(), true))
                continue;
            // With an arrival tracked for 14:00 and the time now 10:00, a departure at 11:00 is
            // taken as ahead. With the arrival at 10:30 the same departure is not ahead, but it is
            // still the coming one. The first match in the board's order is kept for each.
            if (!ahead && first && *scheduled < *first)
                ahead = flight;
            if (!coming && *scheduled >= now)
                coming = flight;
        }
    }
    // When neither day offers a departure, nothing is tracked and the walk goes on with the
    // flights as they are.
    if (FlightRef chosen = ahead ? ahead : coming) {
        storage.setMyFlight(*chosen);
        m_out << "Tracked the departure " << chosen->flight_id() << ".\n";
    }
}

bool DawnpassWalk::walk(DawnpassViewController* screen)
{
    if (!screen) {
        m_out << "The early-booking screen did not open.\n";
        return false;
    }
    auto tracked = StorageManager::sharedStorageManager().getMyFlights();
    const bool departureFirst = tracked && !tracked->empty() && tracked->front()->isDeparture();
    // The link the offer button opens; the walk prints it rather than starting a browser.
    m_out << "Early-booking link (" << (departureFirst ? "first tracked flight a departure" : "an arrival tracked first")
          << "): " << DawnpassViewController::dawnpassLink() << "\n";
    return shot("early-booking");
}

bool DawnpassWalk::runFromHome(HomeViewController& home)
{
    trackADepartureFirst();
    ui::TestDriver driver(m_window);
    HomeMenuItem* tile = home.menuItemWithTag(DawnpassTile);
    if (!tile || !driver.tap(*tile))
        return false;
    settle();
    auto* screen = dynamic_cast<DawnpassViewController*>(home.presentedViewContoller().get());
    bool ok = walk(screen);
    // Dismissed even when the walk failed, so the home is not left covered for later steps.
    if (screen)
        screen->dismissController();
    settle();
    // Read after settling, since the dismissal may still be running until then.
    return ok && !home.presentedViewContoller();
}

bool DawnpassWalk::runFromTabletMenu(iPadContainerViewController& container)
{
    trackADepartureFirst();
    ui::TestDriver driver(m_window);
    // The menu may already be open from an earlier step; either way the loop settles before its
    // row is looked up.
    if (!container.menuShown())
        container.showMenu();
    settle();
    auto* cell = container.menuViewController()->cellForRow(DawnpassRow);
    if (!cell || !driver.tap(*cell))
        return false;
    settle();
    auto* screen = dynamic_cast<DawnpassViewController*>(container.currentViewController().get());
    // The content must be the container's own early-booking screen, not just one of the same type.
    // If both pointers are null they match, and walk reports that nothing opened.
    return screen == container.dawnpassViewController().get() && walk(screen);
}
