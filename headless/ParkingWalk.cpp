/*
 * Opens the parking screen from the home and goes through its parts on that one screen, closing it
 * at the end. phone runs the steps in an order they depend on: bubbles and calculator use the info
 * tab, reminder moves to the second tab, pin lays the real map over the screen and takes it away,
 * and message returns to the first tab. Some steps tap the controls, others call the screen's
 * handlers directly. A failed step lowers the result but does not keep the next from running.
 */
#include "headless/ParkingWalk.h"

#include "app/HomeViewController.h"
#include "info/MessageViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/map/GeoMapView.h"
#include "platform/services/LocationProvider.h"
#include "platform/testing/TestDriver.h"
#include "transport/ParkingViewController.h"

#include <cstdlib>

namespace {

// Where the car is when the environment gives no position: the airport's long-term car park.
const services::Location WalkFix{{60.2011, 11.0832}, 12.5, foundation::Date::now()};

// The stopped loading indicator is the sign that a request has ended. It serves both the first
// prices in bubbles and the recalculation in calculator.
bool pricesCame(const ParkingViewController& screen)
{
    return !screen.loadingIndicator->isAnimating();
}

} // namespace

ParkingWalk::ParkingWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                         std::string prefix)
    : HeadlessWalk(std::move(window), std::move(folder), out, std::move(prefix))
{
}

bool ParkingWalk::phone(HomeViewController& home)
{
    ui::TestDriver driver(m_window);
    HomeMenuItem* tile = home.menuItemWithTag(4);
    if (!tile || !driver.tap(*tile))
        return false;
    settle();
    // Held as a shared_ptr so that the screen outlives its own dismissal below.
    auto screen = std::dynamic_pointer_cast<ParkingViewController>(home.presentedViewContoller());
    if (!screen)
        return false;
    bool ok = bubbles(*screen);
    ok = calculator(*screen) && ok;
    ok = reminder(*screen) && ok;
    ok = pin(*screen) && ok;
    ok = message(*screen) && ok;
    screen->dismissController();
    settle();
    return ok && !home.presentedViewContoller();
}

bool ParkingWalk::bubbles(ParkingViewController& screen)
{
    bool came = foundation::RunLoop::main().runUntil([&screen] { return pricesCame(screen); }, LoadTimeout);
    // The bubble is opened even when the wait ran out. The price of zone 10 is read only when
    // `came` holds, because it stands first in the return.
    screen.showInfoClick(*screen.p10Button);
    settle();
    if (!came)
        m_out << "The parking prices did not come.\n";
    return came && shot("bubbles", "(P10: " + screen.zoneTable().zone(10).mPerDay + " a day)");
}

bool ParkingWalk::calculator(ParkingViewController& screen)
{
    auto* page = dynamic_cast<ui::ScrollView*>(screen.infoSubScreenView.get());
    if (!page)
        return false;
    // The calculator lies further down the info page, so it is scrolled into view before the
    // picture.
    page->scrollRectToVisible(screen.calculatorScrollView->frame(), false);
    screen.generatePrices();
    bool came = foundation::RunLoop::main().runUntil([&screen] { return pricesCame(screen); }, LoadTimeout);
    settle();
    if (!came)
        m_out << "The calculator's prices did not come.\n";
    // The pairs are read from the labels on the screen, zone first and price second, so
    // calculatorShot gets what the user sees. The picture is taken even when the prices did not
    // come, but the step then fails.
    std::vector<std::pair<std::string, std::string>> prices;
    for (const auto& row : screen.priceRows)
        prices.emplace_back(row.zone->text(), row.price->text());
    return calculatorShot("calculator", prices) && came;
}

// Leaves the second tab in front; message goes back to the first one. The fields are filled
// directly and saved through the handler, and the result is that of the tap and the picture.
bool ParkingWalk::reminder(ParkingViewController& screen)
{
    ui::TestDriver driver(m_window);
    ui::TabBarItem& position = *screen.tabBar->items().at(1);
    if (!driver.tap(*screen.tabBar->viewForItem(position)))
        return false;
    settle();
    screen.parkingZoneForReminderTextField->setText("P3");
    screen.noteForReminderTextField->setText("Row 12, by the lift");
    screen.savePositionForReminder();
    settle();
    return shot("reminder");
}

bool ParkingWalk::pin(ParkingViewController& screen)
{
    auto& provider = services::LocationProvider::shared();
    // An environment position that does not read is no position: the walk goes on as without one.
    const char* setting = std::getenv("QXA_LOCATION");
    // A readable setting leaves the provider untouched. Otherwise permission and WalkFix are put
    // in place before getPositionFromGPS asks for them. A setting of "abc" prints the notice and
    // gives 60.2011, 11.0832; an unset or empty one does the same without the notice.
    if (!setting || !services::LocationProvider::parseSetting(setting)) {
        if (setting && *setting)
            m_out << "QXA_LOCATION \"" << setting << "\" is not \"lat,lon,metres\": the walk takes it as unset.\n";
        provider.setRequestAnswer(services::AuthorizationStatus::AuthorizedWhenInUse);
        provider.setCurrentLocation(WalkFix);
    }
    screen.getPositionFromGPS();
    bool located = foundation::RunLoop::main().runUntil(
        [&screen] { return screen.parkingMapView->userLocation().location().has_value(); }, LoadTimeout);
    if (!located) {
        m_out << "No position for the car's pin.\n";
        screen.hideRealMapView();
        settle();
        return false;
    }
    // Saved only once a location is known. hideRealMapView is called on this path and on the
    // failing one, so the map does not cover the tabs that message needs.
    screen.savePosition();
    settle(); // the zoom and the imagery tiles
    bool ok = shot("pin", "(" + screen.accuracyForPositionGPSLabel->text() + ")");
    screen.hideRealMapView();
    settle();
    return ok;
}

bool ParkingWalk::message(ParkingViewController& screen)
{
    ui::TestDriver driver(m_window);
    ui::TabBarItem& info = *screen.tabBar->items().at(0);
    driver.tap(*screen.tabBar->viewForItem(info));
    settle();
    screen.meldingClick();
    settle();
    // The cast gives null for no screen as well as for another one. Once the page is found, it is
    // dismissed even when its picture failed.
    auto* message = dynamic_cast<MessageViewController*>(screen.presentedViewController());
    if (!message)
        return false;
    bool ok = shot("message");
    screen.dismissViewController(false);
    settle();
    return ok;
}
