// The tablet to-and-from hub over the stand-in: it opens on trains; the five buttons choose the
// pane, the banner and the selection or lay a taxi or rental panel over the screen; waking and the
// refresh button refresh only the travel pane; the parking price list is asked again before the
// hub shows only while it is still wanted and the network is up; the spinner follows the parking
// pane's requests; the controls strip follows the travel pane's no-data reports; the deviation
// notice opens in a popover.

#include "iPadToFromTestSupport.h"

#include "info/iPadMessageViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "transport/iPadServicesView.h"

namespace {

using tofromtest::ToFromTest;

// The helpers turn the hub's visible state into values that compare in one step: which of the five
// buttons are selected, and which picture the banner holds. The tests open the hub, wait until
// neither pane has a request running, act, wait again and compare. The usage log and the request
// log only grow, so most checks take a count before the action and look at the difference.
class iPadToFrom : public ToFromTest {
protected:
    std::vector<bool> selection() const
    {
        // The order is train, bus, parking, taxi, rental, and the expected lists in the tests rely
        // on it.
        std::vector<bool> selected;
        for (auto* button : {hub->buttonTrain.get(), hub->buttonBus.get(), hub->buttonParking.get(),
                             hub->buttonTaxi.get(), hub->buttonRental.get()})
            selected.push_back(button->isSelected());
        return selected;
    }
    bool bannerIs(const char* name) const
    {
        // The first half keeps an empty banner from matching a picture that could not be found
        // either.
        return hub->viewBanner->image() && hub->viewBanner->image() == ui::Image::imageNamed(name);
    }
};

TEST_F(iPadToFrom, OpensOnTrainsWithOneEventOneSearchAndTheTrainBanner)
{
    // Stops are saved before the hub opens, because opening starts the train search at once.
    saveBothStops();
    const std::size_t trainEvents = events("TRAIN_SCREEN_OPENED");
    open();
    // Counting waits until both panes are quiet; earlier, one direction's request might not be in
    // the log yet.
    ASSERT_TRUE(waitForQuiet());

    EXPECT_EQ(hub->labelTitle->text(), "TO AND FROM");
    EXPECT_EQ(events("TRAIN_SCREEN_OPENED"), trainEvents + 1);
    EXPECT_TRUE(bannerIs(iPadToFromViewController::TrainBanner));
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(hub->viewTraffic->trains());
    EXPECT_FALSE(hub->viewTraffic->isHidden());
    EXPECT_TRUE(hub->viewParking->isHidden());
    EXPECT_EQ(travelAsks(), 2u) << "one search, both directions: the hub's own call meets the running search";
    EXPECT_EQ(hub->buttonTrain->titleForState(ui::ControlStateNormal), "Train");
    EXPECT_EQ(hub->buttonRental->titleForState(ui::ControlStateNormal), foundation::localizedString("rental.title"));
    EXPECT_DOUBLE_EQ(hub->mapScrollView->contentSize().height, iPadToFromViewController::MapContentHeight);
}

TEST_F(iPadToFrom, TrainBusAndParkingChooseThePaneTheBannerAndTheSelection)
{
    saveBothStops();
    open();
    ASSERT_TRUE(waitForQuiet());
    // The hub opens on trains, so bus comes first and train last: every tap then really changes
    // the pane, and the last case comes back from parking.
    const struct Case {
        const char* name;
        int button; // 0 train, 1 bus, 2 parking
        const char* event;
        const char* banner;
        bool travelShown, trains;
        std::vector<bool> selected;
    } cases[] = {
        {"bus", 1, "BUS_SCREEN_OPENED", iPadToFromViewController::TrainBanner, true, false, {false, true, false, false, false}},
        {"parking", 2, "PARKING_SCREEN_OPENED", iPadToFromViewController::ParkingBanner, false, false, {false, false, true, false, false}},
        {"train", 0, "TRAIN_SCREEN_OPENED", iPadToFromViewController::TrainBanner, true, true, {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Button* buttons[] = {hub->buttonTrain.get(), hub->buttonBus.get(), hub->buttonParking.get()};
        // Both counts are taken anew in each round, since earlier rounds have already added to the
        // logs.
        const std::size_t before = events(c.event), asksBefore = travelAsks();
        ASSERT_TRUE(driver.tap(*buttons[c.button]));
        ASSERT_TRUE(waitForQuiet());
        EXPECT_EQ(events(c.event), before + 1);
        EXPECT_TRUE(bannerIs(c.banner));
        EXPECT_EQ(!hub->viewTraffic->isHidden(), c.travelShown);
        // The panes exclude each other: parking is hidden exactly when travel is shown.
        EXPECT_EQ(hub->viewParking->isHidden(), c.travelShown);
        EXPECT_EQ(selection(), c.selected);
        if (c.travelShown) {
            EXPECT_EQ(hub->viewTraffic->trains(), c.trains);
            EXPECT_EQ(travelAsks(), asksBefore + 2) << "the saved stop of the type, both directions";
        } else {
            // Choosing parking must not start a travel search, even with both stops saved.
            EXPECT_EQ(travelAsks(), asksBefore);
        }
    }
}

TEST_F(iPadToFrom, TaxiAndRentalLayAPanelOverTheScreenAndLeaveThePaneAsItWas)
{
    saveBothStops();
    open();
    ASSERT_TRUE(waitForQuiet());
    // Buses are chosen first because the hub opens on trains. A taxi or rental press that set the
    // hub back to its opening state would then show up in the selection and in trains().
    ASSERT_TRUE(driver.tap(*hub->buttonBus));
    ASSERT_TRUE(waitForQuiet());
    const struct {
        const char* name;
        bool taxi;
        const char* event;
        const char* caption;
        std::size_t rows;
    } cases[] = {
        {"taxi", true, "TAXI_SCREEN_OPENED", "taxi.title", 10},
        {"rental", false, "CAR_RENTAL_SCREEN_OPENED", "rental.title", 5},
        {"taxi again", true, "TAXI_SCREEN_OPENED", "taxi.title", 10},
    };
    // Holding the last panel keeps it alive, so the next one cannot be given the same address and
    // the comparison below is a true test for a new object.
    std::shared_ptr<iPadServicesView> previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = events(c.event);
        ASSERT_TRUE(driver.tap(c.taxi ? *hub->buttonTaxi : *hub->buttonRental));
        driver.advance(1);
        auto panel = hub->servicesPanel();
        ASSERT_TRUE(panel);
        EXPECT_NE(panel, previous) << "each press makes a new panel";
        EXPECT_EQ(panel->superview(), hub->view().get()) << "on the root view, over the panes";
        // Taxis open on their notice, rental on its list.
        EXPECT_EQ(panel->messageLabel->isHidden(), !c.taxi);
        EXPECT_EQ(panel->tableServices->isHidden(), c.taxi);
        EXPECT_EQ(panel->infoButton->isHidden(), !c.taxi);
        EXPECT_EQ(panel->rightDevidor->isHidden(), !c.taxi);
        EXPECT_EQ(panel->caption, foundation::localizedString(c.caption));
        EXPECT_EQ(panel->arrayData.size(), c.rows);
        EXPECT_EQ(events(c.event), before + 1);
        // The pane below does not change.
        EXPECT_EQ(selection(), (std::vector<bool>{false, true, false, false, false}));
        EXPECT_FALSE(hub->viewTraffic->isHidden());
        EXPECT_FALSE(hub->viewTraffic->trains());
        EXPECT_TRUE(bannerIs(iPadToFromViewController::TrainBanner));
        panel->buttonClosePressed();
        // The panel leaves its superview only after fading out, so the clock has to move before
        // that is checked.
        driver.advance(1);
        EXPECT_FALSE(panel->superview());
        previous = panel;
    }
}

TEST_F(iPadToFrom, WakingAndRefreshFetchTripsOnlyWhileTheTravelPaneShows)
{
    saveBothStops();
    open();
    ASSERT_TRUE(waitForQuiet());
    // A refreshed travel pane asks twice, once per direction, and a parking pane not at all. That
    // gives 2 for the train and bus rows and 0 for the parking rows.
    const struct {
        const char* name;
        int pane; // 0 train, 1 bus, 2 parking
        bool wake; // else the refresh button
        std::size_t asks;
    } cases[] = {
        {"wake on trains", 0, true, 2},
        {"refresh on trains", 0, false, 2},
        {"wake on buses", 1, true, 2},
        {"wake on parking", 2, true, 0},
        {"refresh on parking", 2, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Button* panes[] = {hub->buttonTrain.get(), hub->buttonBus.get(), hub->buttonParking.get()};
        ASSERT_TRUE(driver.tap(*panes[c.pane]));
        ASSERT_TRUE(waitForQuiet());
        // The tap above may start a search of its own. Counting after that has gone quiet leaves
        // only what the wake or the refresh asks for.
        const std::size_t before = travelAsks(), priceLists = priceListAsks();
        if (c.wake)
            foundation::NotificationCenter::defaultCenter().post("AwakeNotification");
        else
            hub->buttonRefreshPressed();
        ASSERT_TRUE(waitForQuiet());
        EXPECT_EQ(travelAsks() - before, c.asks);
        EXPECT_EQ(priceListAsks(), priceLists) << "the parking pane is not refreshed by it";
    }
}

TEST_F(iPadToFrom, ThePriceListIsAskedAgainBeforeShowingOnlyWhenStillWantedAndReachable)
{
    // The three rows take the two conditions apart: a list that arrived is not asked for again, a
    // failed one is asked for once, and a failed one without network is left alone.
    const struct {
        const char* name;
        standin::ParkingService::Reply firstList;
        bool offline;
        std::size_t asks;
    } cases[] = {
        {"list arrived, network up", standin::ParkingService::Reply::Normal, false, 0},
        {"list failed, network up", standin::ParkingService::Reply::Fault, false, 1},
        {"list failed, network down", standin::ParkingService::Reply::Fault, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reply is set before open(), because the hub's first price list request goes out
        // while it opens.
        parking().setReply(standin::ParkingService::PriceList, c.firstList);
        open();
        ASSERT_TRUE(waitForQuiet());
        // The parking view itself remembers that its list is still wanted; the hub's later choice
        // to ask again is tested against this state.
        EXPECT_EQ(hub->viewParking->isRequireToUpdate(), c.firstList != standin::ParkingService::Reply::Normal);
        parking().setReply(standin::ParkingService::PriceList, standin::ParkingService::Reply::Normal);
        // The network goes down only after the first request has ended, so it affects nothing but
        // the hub's return.
        foundation::Reachability::setForcedOffline(c.offline);
        const std::size_t before = priceListAsks();

        // The same hub is shown again, not a new one, so it still carries the outcome of its first
        // request.
        leaveAndComeBack();
        ASSERT_TRUE(waitForQuiet());
        EXPECT_EQ(priceListAsks() - before, c.asks);
        // The forced offline state is global and would reach the next round's open(). Dropping the
        // hub and closing the screen then makes that round start with a fresh hub.
        foundation::Reachability::setForcedOffline(false);
        hub.reset();
        close();
    }
}

TEST_F(iPadToFrom, TheSpinnerRunsWithACalculatorRunAndStopsOnceAfterItsLastReply)
{
    open();
    ASSERT_TRUE(waitForQuiet());
    EXPECT_FALSE(hub->loadingIndicator->isAnimating()) << "the first price list's start notice came before the hub listened";
    ASSERT_TRUE(driver.tap(*hub->buttonParking));

    int loaded = 0;
    // Listening starts after the first price list is done, so its loaded notice is not counted.
    // The token is held until the test ends.
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        iPadParkingView::RequestsLoadedNotification, nullptr, [&](const foundation::Notification&) { ++loaded; });
    hub->viewParking->generatePrices();
    // Checked before the loop turns again: the start notice must have reached the hub within the
    // call itself.
    EXPECT_TRUE(hub->loadingIndicator->isAnimating());
    bool ranWhileOutstanding = true;
    // The second function runs on every turn before the first one is asked. It therefore sees each
    // turn's state and notes a spinner that stands still while a request is open.
    ASSERT_TRUE(waitFor([this] { return hub->viewParking->activeRequestsCount() == 0; }, [&] {
        if (hub->viewParking->activeRequestsCount() > 0 && !hub->loadingIndicator->isAnimating())
            ranWhileOutstanding = false;
    }));
    EXPECT_TRUE(ranWhileOutstanding) << "stopped before the last reply";
    EXPECT_FALSE(hub->loadingIndicator->isAnimating());
    // One notice for the whole run, not one per reply.
    EXPECT_EQ(loaded, 1);
}

TEST_F(iPadToFrom, TheControlsStripHidesWhileTheTravelPaneHasNothingToShow)
{
    // SetUp clears both stored stops and only the train stop is saved here, so the bus pane is
    // sure to have nothing to search for.
    saveStop("train", std::to_string(standin::TravelService::OsloStopId), "Oslo S");
    open();
    ASSERT_TRUE(waitForQuiet());
    EXPECT_FALSE(hub->mContainerView->isHidden()) << "trips shown";

    ASSERT_TRUE(driver.tap(*hub->buttonBus)); // no bus stop saved: "bus.nodata"
    ASSERT_TRUE(waitForQuiet());
    EXPECT_FALSE(hub->viewTraffic->labelNoData->isHidden());
    EXPECT_TRUE(hub->mContainerView->isHidden());

    // The strip is hidden when the loop begins, after the bus pane's report. The first false must
    // therefore bring it back, and the next two values test both directions again.
    for (bool shown : {false, true, false}) {
        hub->noData(shown);
        EXPECT_EQ(hub->mContainerView->isHidden(), shown);
    }
}

TEST_F(iPadToFrom, TheDeviationNoticeOpensInAPopoverPointingRightAndIsLetGoWhenDismissed)
{
    open();
    ASSERT_TRUE(waitForQuiet());
    ASSERT_TRUE(driver.tap(*hub->mDevButton));
    driver.advance(1);
    // This plain pointer is good only while the hub keeps the popover, so it is not used after the
    // tap that dismisses it.
    auto* popover = hub->popover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(popover->popoverArrowDirection(), unsigned(ui::PopoverArrowDirectionRight));
    auto* page = dynamic_cast<iPadMessageViewController*>(popover->contentViewController().get());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->mType(), "train");
    EXPECT_EQ(page->mRect(), iPadToFromViewController::DeviationLinkFrame);
    EXPECT_EQ(popover->popoverContentSize(), page->view()->frame().size);
    // The box lies against the button's left side, its arrow at the button, below the top bar.
    const ui::Rect button = hub->mDevButton->convertRect(hub->mDevButton->bounds(), nullptr);
    const ui::Rect box = popover->popoverView()->frame();
    EXPECT_EQ(box.maxX(), button.minX());
    // The arrow's offset counts from the middle of the box, which need not be level with the
    // button. If the box's middle were at 500 and the button's at 480, the offset would have to be
    // -20.
    EXPECT_EQ(box.midY() + popover->backgroundView()->arrowOffset(), button.midY());
    const ui::View& bar = *hub->labelTitle->superview();
    EXPECT_GE(box.minY(), bar.convertRect(bar.bounds(), nullptr).maxY());

    ASSERT_TRUE(driver.tap({20, 1010})); // outside the box
    driver.advance(1);
    EXPECT_FALSE(hub->popover());
}

TEST_F(iPadToFrom, TheHubGoesWithItsObservers)
{
    open();
    ASSERT_TRUE(waitForQuiet());
    // A weak pointer watches the hub without keeping it alive. The fixture's own hold is given up
    // next, and close() takes the hub off the screen.
    std::weak_ptr<iPadToFromViewController> gone = hub;
    hub.reset();
    close();
    // If anything still held the hub, the posts below would reach a living object and prove
    // nothing, so the test stops here.
    ASSERT_TRUE(gone.expired());
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (const char* name : {"AwakeNotification", iPadParkingView::RequestsStartedNotification,
                             iPadParkingView::RequestsLoadedNotification})
        center.post(name); // nobody left to hear them
}

} // namespace
