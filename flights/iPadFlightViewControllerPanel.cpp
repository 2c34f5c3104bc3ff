// The tablet flight screen's tracked-flight panel, its refresh loop and boarding watch, the
// tracked-flight list it opens, and the future-flight panel.

#include "flights/iPadFlightViewController.h"

#include "core/StorageManager.h"
#include "flights/FlightWaitAlertManager.h"
#include "flights/FlightWaitOwner.h"
#include "flights/iPadFlightCell.h"
#include "flights/iPadFutureFlightsViewController.h"
#include "flights/iPadMyFlightCell.h"
#include "flights/iPadMyFlightsLisController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"

#include <algorithm>

using foundation::localizedString;

namespace {

// Open is the closed 44-point caption strip plus the 130-point cell: 44 + 130 = 174. CellTop
// equals ClosedHeight, so a closed panel, which clips its content, cuts the cell off entirely.
constexpr double OpenHeight = 174;
constexpr double ClosedHeight = 44;
// A panel higher than this counts as open.
constexpr double OpenThreshold = 100;
constexpr double CellTop = 44;
constexpr double CellHeight = 130;
// The board overlaps the panel by this much.
constexpr double BoardOverlap = 2;
constexpr double SlideDuration = 0.4;
constexpr double RefreshInterval = 120;
constexpr int BoardingWaitDelay = 120;

} // namespace

// --- The panel -----------------------------------------------------------------------------------

void iPadFlightViewController::loadMyFlightPanel()
{
    if (!viewMyFlightPanel)
        return;
    mViewMyFlight = iPadMyFlightCell::loadFromNib(this);
    if (!mViewMyFlight)
        return;
    mViewMyFlight->setBackgroundColor(ui::Color::clearColor());
    mViewMyFlight->setFrame({0, CellTop, view()->bounds().width(), CellHeight});
    viewMyFlightPanel->addSubview(mViewMyFlight);
    mViewMyFlight->shareButton->setHidden(true);
    mViewMyFlight->addReferenceButton->setHidden(true);

    // The whole cell opens the list.
    mMyFlightListButton = std::make_shared<ui::Button>(mViewMyFlight->frame());
    // Added after the cell and with its frame, so it lies on top and takes the touches; the cell's
    // frame must be set before this point.
    viewMyFlightPanel->addSubview(mMyFlightListButton);
    // The screen holds the button and the button holds this handler; a strong pointer in the
    // handler would close the ring and keep the screen alive.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    mMyFlightListButton->addTarget(this, [weak](ui::Control&) {
        if (auto self = std::static_pointer_cast<iPadFlightViewController>(weak.lock()))
            self->buttonMyFlightListPressed();
    }, ui::ControlEventTouchUpInside);
}

void iPadFlightViewController::showMyFlight(bool show, bool animated)
{
    if (!viewMyFlightPanel || !viewRoutes)
        return;
    ui::Rect panel = viewMyFlightPanel->frame();
    // Already in the wanted state: nothing moves, so updateMyFlight can ask on each refresh
    // without restarting the slide. At 44, a request to close returns here and a request to open
    // goes on.
    if (show ? panel.height() > OpenThreshold : panel.height() < OpenThreshold)
        return;
    panel.size.height = show ? OpenHeight : ClosedHeight;

    ui::Rect board = viewRoutes->frame();
    // In search mode the board stays at the top whatever the panel does; otherwise it follows the
    // panel's lower edge. With the panel at y 270 in a 1024-point view, opening gives 270 + 174 -
    // 2 = 442 and a height of 582.
    board.origin.y = mSearching ? topPosition() : panel.y() + panel.height() - BoardOverlap;
    board.size.height = view()->bounds().height() - board.y();

    auto apply = [&] {
        viewMyFlightPanel->setFrame(panel);
        viewRoutes->setFrame(board);
    };
    if (animated)
        ui::Animation::animate(SlideDuration, apply);
    else
        apply();
}

// Rereads the tracked flights from storage and shows the first one of the direction on the board.
// With no match, no stored list or no cell, the panel slides shut; the full list stays in
// mArrayMyFlights for the row markers, the boarding check and the list.
void iPadFlightViewController::updateMyFlight()
{
    StorageManager& storage = StorageManager::sharedStorageManager();
    storage.updateMyFlights();
    mArrayMyFlights = storage.getMyFlights().value_or(std::vector<MyFlightRef>{});

    const bool departures = isDepartures();
    auto shown = std::ranges::find_if(
        mArrayMyFlights, [departures](const MyFlightRef& flight) { return flight->isDeparture() == departures; });
    if (shown == mArrayMyFlights.end() || !mViewMyFlight) {
        showMyFlight(false, true);
        return;
    }
    mViewMyFlight->setMyFlight(*shown);
    // Set both ways: the cell may have shown a flight without a reference before.
    const bool noReference = (*shown)->reference().empty();
    mViewMyFlight->referenceTitleLabel->setHidden(noReference);
    mViewMyFlight->referenceLabel->setHidden(noReference);
    mViewMyFlight->addReferenceButton->setHidden(true);
    mViewMyFlight->shareButton->setHidden(true);
    showMyFlight(true, true);
}

// --- Refresh loop and boarding watch -------------------------------------------------------------

void iPadFlightViewController::refreshMyFlights()
{
    if (!mFlightsManager)
        mFlightsManager = std::make_shared<MyFlightsManager>(this);
    // Held for the call: a pass with nothing to ask for reports at once, and that report may
    // replace the manager.
    auto manager = mFlightsManager;
    manager->refresh();
}

// Ends a pass begun by refreshMyFlights and starts the wait for the next, which keeps the loop
// running. The pending timer is cancelled first because a refresh can also come from an added
// flight; without that, two loops would run side by side.
void iPadFlightViewController::myFlightsManager(MyFlightsManager&, MyFlightsRequest*, bool responce)
{
    if (mRefreshTimer)
        mRefreshTimer->invalidate();
    // A failed reply keeps what the panel shows; the loop goes on either way.
    if (responce) {
        updateMyFlight();
        checkBoarding();
    }
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    mRefreshTimer = foundation::dispatchAfter(RefreshInterval, [weak] {
        if (auto self = std::static_pointer_cast<iPadFlightViewController>(weak.lock()))
            self->refreshMyFlights();
    });
}

void iPadFlightViewController::checkBoarding()
{
    // One departure with gate status "B" is enough, whichever direction the board shows. The array
    // must be fresh, so callers run updateMyFlight first.
    const bool boarding = std::ranges::any_of(mArrayMyFlights, [](const MyFlightRef& flight) {
        return flight->isDeparture() && flight->gate_status() == "B";
    });
    if (!boarding)
        return;
    auto* owner = dynamic_cast<FlightWaitOwner*>(ui::Application::shared().delegate());
    if (FlightWaitAlertManager* manager = owner ? owner->flightWaitManager() : nullptr)
        manager->resetWithDelay(BoardingWaitDelay);
}

// --- The list ------------------------------------------------------------------------------------

void iPadFlightViewController::buttonMyFlightListPressed()
{
    // Storage is read again first, so the list opens with the current flights and not with those
    // of the last pass.
    updateMyFlight();
    checkBoarding();
    auto list = std::make_shared<iPadMyFlightsLisController>("iPadMyFlightsLisController");
    list->setMyFlightsArray(mArrayMyFlights);
    list->setDelegate(this);
    presentModalViewController(list, true);
}

void iPadFlightViewController::myFlightDeleted(const std::optional<std::string>& uniqueID)
{
    // The array is refilled before the row is touched: cells built later take their marker from
    // it, while a cell on screen has to be cleared by hand below. Without an id just the panel is
    // brought up to date.
    updateMyFlight();
    if (!uniqueID)
        return;
    auto row = std::ranges::find_if(mFilteredData,
                                    [&](const FlightRef& flight) { return flight->uniqueID() == *uniqueID; });
    if (row == mFilteredData.end())
        return;
    if (auto cell = visibleCell(*row))
        cell->setMy(false);
}

// --- Future flights ------------------------------------------------------------------------------

void iPadFlightViewController::buttonFutureFlightPressed()
{
    // One controller serves repeated presses until futureFlightViewClosing releases it; the next
    // press then builds a new one.
    if (!mFutureFlightsViewController) {
        mFutureFlightsViewController = std::make_shared<iPadFutureFlightsViewController>("iPadFutureFlightsView");
        mFutureFlightsViewController->setDelegate(this);
    }
    auto panel = mFutureFlightsViewController->view();
    const auto& shown = view()->subviews();
    if (std::ranges::find(shown, panel) != shown.end())
        return;
    panel->setAlpha(1);
    view()->addSubview(panel);
}

void iPadFlightViewController::futureFlightAddedInView(iPadFutureFlightsView*)
{
    showAlert("", false, localizedString("future.flights.added.msg"), 0, localizedString("ok"), std::nullopt);
    refreshMyFlights();
}

void iPadFlightViewController::futureFlightView(iPadFutureFlightsView*, const std::string& alertWithTitle,
                                                const std::string& withMessage)
{
    showAlert(alertWithTitle, false, withMessage, 0, localizedString("ok"), std::nullopt);
}

void iPadFlightViewController::futureFlightViewClosing(iPadFutureFlightsViewController* controller)
{
    // A late call from a controller no longer held here is ignored. Moving the pointer out empties
    // the member at once, while the controller itself lives on in the queued block.
    if (controller != mFutureFlightsViewController.get())
        return;
    // The controller is still inside its own call: it goes on the next turn of the loop.
    foundation::dispatchMain([closing = std::move(mFutureFlightsViewController)] {});
}
