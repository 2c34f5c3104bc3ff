/*
 * Takes the home screen through its tiles, buttons and modal screens, each step meant to end with
 * the home in front so that the next can start there. run calls the steps in a fixed order and
 * folds their results into one exit code; the later ones are handed to other walks that share the
 * window, folder and output stream. The home keeps two kinds of screen apart under nearly the same
 * name: presentedViewContoller is the child slid in by a tile or button, presentedViewController
 * the screen shown modally. openTile, closeChild and childStep work on the first, modalStep and
 * map on the second.
 */
#include "headless/HomeWalk.h"

#include "core/MenuItemViewController.h"
#include "core/StorageManager.h"
#include "flights/FlightsViewController.h"
#include "flights/MyFlightDetailContainer.h"
#include "flights/MyFlightDetailController.h"
#include "headless/BoardWalk.h"
#include "headless/DawnpassWalk.h"
#include "headless/DutyFreeWalk.h"
#include "headless/MapWalk.h"
#include "headless/ParkingWalk.h"
#include "headless/PromotionsWalk.h"
#include "headless/ShopWalk.h"
#include "headless/TaxiWalk.h"
#include "headless/TrafficWalk.h"
#include "info/WebViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageDownloadService.h"

HomeWalk::HomeWalk(std::shared_ptr<ui::Window> window, std::shared_ptr<HomeViewController> home,
                   std::filesystem::path folder, std::ostream& out)
    : HeadlessWalk(std::move(window), std::move(folder), out)
    , m_home(std::move(home))
{
}

// New messages with no alert up are a success without a picture. Ending the wait with neither an
// alert nor a new message is a failure.
bool HomeWalk::messageAlerts()
{
    // The messages come with the launch: the tile's badge counts them, an alert shows each unread one.
    bool arrived = foundation::RunLoop::main().runUntil(
        [this] { return ui::AlertView::visibleAlert() != nullptr || m_home->newMessagesCount() > 0; }, LoadTimeout);
    settle();
    if (!arrived) {
        m_out << "No airport message came.\n";
        return false;
    }
    if (!ui::AlertView::visibleAlert()) {
        m_out << "Every airport message was read in an earlier run.\n";
        return true;
    }
    // The picture has to come before closeAlerts, which takes away the alert it is to show.
    bool ok = shot("1-home-message-alert");
    m_out << "Message alerts: " << closeAlerts() << "\n";
    return ok;
}

// A missing tile or a tap that fails returns false before any waiting. Success means that some
// child is in front, not which one, so a caller that needs a certain screen casts it itself, as
// boardSteps does.
bool HomeWalk::openTile(int tag)
{
    ui::TestDriver driver(m_window);
    HomeMenuItem* tile = m_home->menuItemWithTag(tag);
    if (!tile || !driver.tap(*tile))
        return false;
    settle();
    return m_home->presentedViewContoller() != nullptr;
}

bool HomeWalk::closeChild()
{
    // The cast turns a null child down too, so a call with nothing open returns false. The local
    // shared_ptr keeps the child alive while it is dismissed.
    auto child = std::dynamic_pointer_cast<MenuItemViewController>(m_home->presentedViewContoller());
    if (!child)
        return false;
    child->dismissController();
    settle();
    return m_home->presentedViewContoller() == nullptr;
}

bool HomeWalk::boardSteps()
{
    if (!openTile(1))
        return false;
    auto board = std::dynamic_pointer_cast<FlightsViewController>(m_home->presentedViewContoller());
    if (!board)
        return false;
    // Tracking a flight closes the board: the home refreshes its box.
    BoardWalk walk(m_window, board, m_folder, m_out, "3-board-");
    bool ok = walk.run() == 0;
    settle();
    // closeChild is not called here: the board must have closed in the course of its own walk, and
    // one still in front fails the step.
    return ok && m_home->presentedViewContoller() == nullptr;
}

bool HomeWalk::dragBoardBack()
{
    if (!openTile(1))
        return false;
    auto board = std::dynamic_pointer_cast<MenuItemViewController>(m_home->presentedViewContoller());
    if (!board || !board->topSwipeView())
        return false;
    ui::TestDriver driver(m_window);
    ui::View& strip = *board->topSwipeView();
    // The drag is given in the strip's own coordinates: on a strip 320 wide it runs at x = 160
    // from y = 10 down to y = 250.
    double middle = strip.bounds().size.width / 2;
    driver.swipe(strip, {middle, 10}, {middle, 250});
    waitForPictures(); // the home's tracked-flight refresh, started as it comes back, has ended
    bool shown = shot("4-board-dragged-away");
    settle();
    return shown && m_home->presentedViewContoller() == nullptr;
}

bool HomeWalk::trackedFlightBox()
{
    // The box is filled from the store at once and again when the refresh's replies come.
    foundation::RunLoop::main().runUntil([this] { return m_home->mWaitRefresh && !m_home->mWaitRefresh->isAnimating(); },
                                         LoadTimeout);
    waitForPictures();
    // The outcome of the wait above is not kept; the picture and the store decide. A null list
    // prints as 0 and fails like an empty one, but only after the picture is written, since shot
    // stands first in the return.
    auto flights = StorageManager::sharedStorageManager().getMyFlights();
    m_out << "Tracked flights in the box: " << (flights ? flights->size() : 0) << "\n";
    return shot("5-home-tracked-flight") && flights && !flights->empty();
}

// `open` is a pointer to a member of HomeViewController, so the caller passes the button's handler
// itself, such as futureFlightsClick. The screen is dismissed even when its picture failed, and
// one that stays up fails the step.
bool HomeWalk::modalStep(const std::string& name, void (HomeViewController::*open)())
{
    ((*m_home).*open)();
    settle();
    auto* shown = m_home->presentedViewController();
    bool ok = shown && shot(name);
    if (shown)
        m_home->dismissViewController(false);
    settle();
    return ok && !m_home->presentedViewController();
}

bool HomeWalk::childStep(const std::string& name, const std::function<void()>& open,
                         const std::function<bool()>& ready)
{
    open();
    settle();
    if (!m_home->presentedViewContoller())
        return false;
    // An empty `ready` counts as loaded at once. A wait that ran out is only remembered: `loaded`
    // stands last in the return, so the picture is still tried and shows how far the screen got.
    bool loaded = !ready || waitFor("screen of " + name, ready);
    return shot(name) && closeChild() && loaded;
}

// childStep polls this while it waits, so a pager, page or image view that is not there yet is a
// plain false and is asked for again.
bool HomeWalk::flightPagePicturesShown() const
{
    m_window->layoutIfNeeded(); // the pager fills its pages when it is laid out
    auto pager = std::dynamic_pointer_cast<MyFlightDetailContainer>(m_home->presentedViewContoller());
    MyFlightDetailController* page = pager ? pager->curDetailController().get() : nullptr;
    if (!page || !page->coverImageView || !page->weatherImageView)
        return false;
    // With a cover in memory the page must show that very image, so a page still on its
    // placeholder gives false. With none in memory the cover is let through, and
    // viewsAwaitingPictures in the return tells whether a picture is still on its way.
    auto cover = ui::ImageDownloadService::shared().imageFromMemory(page->coverImageUrl());
    // Idle with no cover in memory: the flight has no cover, or its download failed and the page
    // shows its placeholder.
    bool coverShown = !cover || page->coverImageView->image() == cover;
    bool weatherShown = page->weatherItem() && page->weatherImageView->image();
    return coverShown && weatherShown && ui::TestDriver(m_window).viewsAwaitingPictures().empty();
}

bool HomeWalk::gateOnMap()
{
    DawnpassWalk(m_window, m_folder, m_out, "").trackADepartureFirst();
    m_home->myFlightDetailButtonAction();
    settle();
    auto pager = std::dynamic_pointer_cast<MyFlightDetailContainer>(m_home->presentedViewContoller());
    if (!pager)
        return false;
    // Asks the pager afresh at each call, so after a swipe it judges the page now in view. A null
    // flight, an arrival, a future flight and one without a gate all give nullptr.
    auto departure = [&pager]() -> MyFlightRef {
        const MyFlightRef& flight = pager->curDetailController()->myFlight();
        return flight && flight->isDeparture() && !flight->isFutureFlight() && !flight->gate().empty() ? flight
                                                                                                        : nullptr;
    };
    // Swiped sideways to the departure's page.
    ui::TestDriver driver(m_window);
    ui::ScrollView& pages = *pager->scrollView;
    // Ends at the first page that fits, or after as many swipes as there are flights, so a list
    // without a match ends too. The bounds are read again each turn because they move with the
    // scrolling. With x from 320 to 640 in view, the finger goes from 620 left to 340, which
    // brings in the next page.
    for (std::size_t page = 0; page < pager->myFlightsArray().size() && !departure(); ++page) {
        const ui::Rect shown = pages.bounds(); // the page in view, in the content's coordinates
        const double y = shown.midY();
        driver.swipe(pages, {shown.maxX() - 20, y}, {shown.minX() + 20, y});
        settle();
    }
    MyFlightRef flight = departure();
    if (!flight) {
        m_out << "No tracked departure has a gate.\n";
        closeChild();
        return false;
    }
    // Here `ok` stands first, the reverse of run: each action needs the one before it, so the
    // first failure skips the rest. In the return closeChild stands first, so the pages are closed
    // either way.
    bool ok = driver.tap(*pager->shareButton);
    settle();
    ok = ok && shot("10-flight-detail-actions", "(" + flight->flight_id() + ")");
    ok = ok && driver.tapText(foundation::localizedString("myFlightDetail.actionsheet.show_gate_on_map"));
    ok = ok && MapWalk::runPresentedGate(m_window, *pager, m_folder, m_out, "10-flight-detail-map-", flight->gate());
    return closeChild() && ok;
}

bool HomeWalk::webcam()
{
    m_home->webcamClick();
    // The wait ends on failure as well as success: no request left, an error, or the webcam open.
    // Only the open webcam is pictured and counts, and the second webcamClick is sent whatever the
    // outcome.
    bool arrived = foundation::RunLoop::main().runUntil(
        [this] { return m_home->currentWebcamRequest() == nullptr || m_home->webCamError() || m_home->isWebcamOpen(); },
        LoadTimeout);
    waitForPictures();
    bool ok = arrived && m_home->isWebcamOpen() && shot("16-webcam");
    m_home->webcamClick();
    settle();
    return ok;
}

bool HomeWalk::banners()
{
    // Away and back, as a minimised window comes back: the launch handler refreshes the home.
    auto& application = ui::Application::shared();
    application.suspend();
    application.resume();
    // The campaign list can be null, so it is tested before empty(). A list alone is not enough:
    // the campaign timer must be running as well.
    bool shown = foundation::RunLoop::main().runUntil(
        [this] { return m_home->campaigns() && !m_home->campaigns()->empty() && m_home->isCampaignTimerRunning(); },
        LoadTimeout);
    waitForPictures();
    if (!shown)
        m_out << "No campaign banner came.\n";
    return shown && shot("17-home-banners");
}

// The answer of openTile is dropped because it looks for a slid-in child, while the map comes as a
// modal screen, which runPresented waits for.
bool HomeWalk::map()
{
    // The map tile's screen comes from the map's entry a little later, presented over the home.
    openTile(8);
    return MapWalk::runPresented(m_window, *m_home, m_folder, m_out, "18-map-");
}

// A step stands to the left of `&& ok`, so it runs even when an earlier one failed, and a single
// failure still makes the result 1. Order matters: the flight tracked in boardSteps is what the
// box and the detail pages show later.
int HomeWalk::run()
{
    begin();
    bool ok = messageAlerts();
    ok = shot("2-home") && ok;
    ok = boardSteps() && ok;
    ok = dragBoardBack() && ok;
    ok = trackedFlightBox() && ok;

    m_home->listClick();
    settle();
    ok = shot("6-tracked-flights") && closeChild() && ok;

    ok = openTile(9) && shot("7-messages") && closeChild() && ok;
    ok = openTile(4) && shot("8-parking") && closeChild() && ok;
    waitForPictures();
    ok = shot("9-home") && ok;

    ok = childStep("10-flight-detail", [this] { m_home->myFlightDetailButtonAction(); },
                   [this] { return flightPagePicturesShown(); }) && ok;
    ok = gateOnMap() && ok;
    ok = modalStep("11-future-flights", &HomeViewController::futureFlightsClick) && ok;
    ok = childStep("12-push-settings", [this] { m_home->showPushSettingClick(); }) && ok;
    ok = childStep("13-info", [this] { m_home->infoClick(); }) && ok;
    // Pages are drawn from their text: no script runs.
    ok = childStep("14-magazine", [this] { openTile(11); },
                   [this] {
                       auto page = std::dynamic_pointer_cast<WebViewController>(m_home->presentedViewContoller());
                       return page && page->webView && !page->webView->isLoading();
                   }) && ok;
    ok = webcam() && ok;
    ok = banners() && ok;
    ok = map() && ok;
    // The duty-free catalogue, presented as the duty-free row of tile 6's shops presents it.
    ok = DutyFreeWalk(m_window, m_home, m_folder, m_out, "19-dutyfree-").run() == 0 && ok;
    ok = PromotionsWalk(m_window, m_folder, m_out, "20-").phone(*m_home) && ok;
    ok = ShopWalk(m_window, m_folder, m_out, "22-").phone(*m_home) && ok;
    ok = ParkingWalk(m_window, m_folder, m_out, "23-parking-").phone(*m_home) && ok;
    ok = TrafficWalk(m_window, m_folder, m_out, "24-").phone(*m_home) && ok;
    ok = TaxiWalk(m_window, m_folder, m_out, "25-").phone(*m_home) && ok;
    // The picture numbers do not follow the order of the run: this walk comes last but writes the
    // pictures numbered 21.
    ok = DawnpassWalk(m_window, m_folder, m_out, "21-").runFromHome(*m_home) && ok;
    return ok ? 0 : 1;
}
