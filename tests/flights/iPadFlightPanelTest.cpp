#include "flights/iPadFlightViewController.h"

#include "flights/iPadFlightCell.h"
#include "flights/iPadFutureFlightsView.h"
#include "flights/iPadFutureFlightsViewController.h"
#include "flights/iPadMyFlightCell.h"
#include "flights/iPadMyFlightsLisController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/TextField.h"
#include "standin/FlightInfoFeedService.h"
#include "tests/flights/iPadMyFlightTestSupport.h"

#include <gtest/gtest.h>

namespace {

using standin::FlightInfoFeedService;
using trackedtest::feedFlight;
using trackedtest::homeTime;
using trackedtest::track;

// The tablet flight screen at 10:30 with the tracked-flight panel over the board.
class iPadFlightPanelTest : public ipadtest::TabletTest {
protected:
    ~iPadFlightPanelTest() override
    {
        window->setRootViewController(nullptr);
        screen.reset();
    }

    void open()
    {
        Utils::initSettings();
        screen = std::make_shared<iPadFlightViewController>("iPadFlightView");
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        settle();
    }

    // Waits for the board's windows and the tracked flights' replies, then lets the panel's
    // slide end.
    void settle()
    {
        waitForReplies();
        clock.advance(0.5);
        window->layoutIfNeeded();
    }

    void waitForReplies()
    {
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] {
            return !screen->operation()
                && (!screen->flightsManager() || screen->flightsManager()->todayRequests().empty());
        }));
        driver.runUntilIdle();
    }

    // Moves the clock on and waits for the replies of what fell due.
    void later(double seconds)
    {
        clock.advance(seconds);
        waitForReplies();
    }

    std::size_t perFlightRequests()
    {
        return standin.server().requestLog().forPath(FlightInfoFeedService::Path).size();
    }

    double panelHeight() const { return screen->viewMyFlightPanel->frame().height(); }

    // The board sits 2 pt into the panel and reaches the bottom of the screen.
    void expectBoardBelowPanel()
    {
        const ui::Rect panel = screen->viewMyFlightPanel->frame();
        const ui::Rect board = screen->viewRoutes->frame();
        EXPECT_DOUBLE_EQ(board.y(), panel.maxY() - 2);
        EXPECT_DOUBLE_EQ(board.maxY(), screen->view()->bounds().height());
    }

    void chooseArrivals(bool arrivals)
    {
        ASSERT_TRUE(driver.tap(*screen->switchArivals()->buttons().at(arrivals ? 1 : 0)));
        settle();
    }

    std::shared_ptr<iPadFlightViewController> screen;
};

// With only an arrival tracked and the board on departures the panel shows its top 44 pt; the
// arrivals board shows the flight after the next reply, in a panel 174 pt high.
TEST_F(iPadFlightPanelTest, ThePanelShowsTheTrackedFlightOfTheBoardsDirection)
{
    serve(clock.now(), {feedFlight("DY612", "A", homeTime(12, 16, 12))});
    track("DY612", homeTime(12, 16, 12), false);
    open();
    ASSERT_EQ(screen->arrayMyFlights().size(), 1u);
    EXPECT_DOUBLE_EQ(panelHeight(), 44);
    expectBoardBelowPanel();
    auto cell = screen->viewMyFlight();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame(), (ui::Rect{0, 44, 768, 130}));
    EXPECT_EQ(cell->superview(), screen->viewMyFlightPanel.get());

    chooseArrivals(true);
    EXPECT_DOUBLE_EQ(panelHeight(), 174);
    expectBoardBelowPanel();
    ASSERT_TRUE(cell->myFlight());
    EXPECT_EQ(cell->myFlight()->flight_id(), "DY612");
    EXPECT_EQ(cell->airportNameLabel->text(), "CPH");
    for (ui::View* hidden : {(ui::View*)cell->referenceTitleLabel.get(), (ui::View*)cell->referenceLabel.get(),
                             (ui::View*)cell->addReferenceButton.get(), (ui::View*)cell->shareButton.get()})
        EXPECT_TRUE(hidden->isHidden());

    // An open panel does not open again; a collapse slides over 0.4 s.
    screen->showMyFlight(true, true);
    EXPECT_FALSE(ui::Animation::isAnimating(*screen->viewMyFlightPanel));
    screen->showMyFlight(false, true);
    EXPECT_TRUE(ui::Animation::isAnimating(*screen->viewMyFlightPanel));
    clock.advance(0.39);
    EXPECT_TRUE(ui::Animation::isAnimating(*screen->viewRoutes));
    clock.advance(0.02);
    EXPECT_DOUBLE_EQ(panelHeight(), 44);
    expectBoardBelowPanel();

    // A flight with a reference shows it, and the next without one hides it again.
    storage.getMyFlights()->front()->setReference("ABC123");
    storage.saveContext();
    screen->updateMyFlight();
    EXPECT_FALSE(cell->referenceTitleLabel->isHidden());
    EXPECT_EQ(cell->referenceLabel->text(), "ABC123");
    EXPECT_TRUE(cell->addReferenceButton->isHidden());
    storage.getMyFlights()->front()->setValue("reference", nullptr);
    storage.saveContext();
    screen->updateMyFlight();
    EXPECT_TRUE(cell->referenceTitleLabel->isHidden());
    EXPECT_TRUE(cell->referenceLabel->isHidden());
}

TEST_F(iPadFlightPanelTest, InSearchModeThePanelLeavesTheBoardAtTheTop)
{
    track("SK4021", homeTime(12, 16, 14));
    open();
    screen->searchButtonAction();
    settle();
    for (bool show : {false, true, false}) {
        screen->showMyFlight(show, false);
        EXPECT_DOUBLE_EQ(panelHeight(), show ? 174 : 44);
        EXPECT_DOUBLE_EQ(screen->viewRoutes->frame().y(), 60);
        EXPECT_DOUBLE_EQ(screen->viewRoutes->frame().height(), 1024 - 60);
    }
}

// Every reply re-arms the refresh 120 s on, so one pass follows the last reply of the pass before,
// however many flights it asked for.
TEST_F(iPadFlightPanelTest, TheRefreshComes120SecondsAfterTheLastReply)
{
    serve(clock.now(), {feedFlight("SK4021", "D", homeTime(12, 16, 12)), feedFlight("SK4023", "D", homeTime(12, 16, 13)),
                        feedFlight("DY612", "A", homeTime(12, 16, 14))});
    track("SK4021", homeTime(12, 16, 12));
    track("SK4023", homeTime(12, 16, 13));
    track("DY612", homeTime(12, 16, 14), false);
    open();
    ASSERT_EQ(perFlightRequests(), 3u);

    later(60);
    EXPECT_EQ(perFlightRequests(), 3u);
    screen->refreshMyFlights(); // a pass of its own (the board's), 60 s into the wait
    waitForReplies();
    ASSERT_EQ(perFlightRequests(), 6u);

    later(61); // 121 s after the first pass: its timer was withdrawn
    EXPECT_EQ(perFlightRequests(), 6u);
    later(58);
    EXPECT_EQ(perFlightRequests(), 6u);
    later(1); // 120 s after the second pass's last reply
    EXPECT_EQ(perFlightRequests(), 9u);
    later(120);
    EXPECT_EQ(perFlightRequests(), 12u);
}

// A failed, broken or dropped reply leaves the panel as it was and the loop goes on 120 s later;
// a slow but complete one shows its news.
TEST_F(iPadFlightPanelTest, AFailedReplyKeepsThePanelAndTheLoopGoesOn)
{
    serve(clock.now(), {feedFlight("SK4021", "D", homeTime(12, 16, 11, 50))});
    track("SK4021", homeTime(12, 16, 11, 50));
    open();
    ASSERT_EQ(screen->viewMyFlight()->gateLabel->text(), "Gate B7");
    standin::FeedFlight moved = feedFlight("SK4021", "D", homeTime(12, 16, 11, 50), "B");
    moved.gate = "C9";
    serve(clock.now(), {moved});

    struct Case {
        const char* name;
        standin::Fault fault;
        const char* gate;
    };
    for (const Case& c : {Case{"500", {.serverError = true}, "Gate B7"},
                          Case{"not XML", {.malformedBody = true}, "Gate B7"},
                          Case{"cut off", {.truncatedBody = true}, "Gate B7"},
                          Case{"dropped", {.offline = true}, "Gate B7"},
                          Case{"slow but complete", {.delayMs = 300}, "Gate C9"}}) {
        SCOPED_TRACE(c.name);
        standin.server().faults().set(FlightInfoFeedService::Path, c.fault);
        const std::size_t before = perFlightRequests();
        later(119);
        EXPECT_EQ(perFlightRequests(), before);
        later(1);
        EXPECT_EQ(perFlightRequests(), before + 1);
        EXPECT_EQ(screen->viewMyFlight()->gateLabel->text(), c.gate);
        EXPECT_DOUBLE_EQ(panelHeight(), 174);
    }
    EXPECT_EQ(screen->viewMyFlight()->gateStatusLabel->text(), "Boarding");
}

// A tracked departure whose gate is boarding restarts the boarding wait, which starts its poller
// 120 s later; other flights leave it alone.
TEST_F(iPadFlightPanelTest, ABoardingDepartureRestartsTheBoardingWait)
{
    struct Case {
        const char* name;
        const char* arrDep;
        const char* gateStatus;
        bool restarts;
    };
    for (const Case& c : {Case{"boarding departure", "D", "B", true}, Case{"departure, gate closed", "D", "C", false},
                          Case{"arrival marked B", "A", "B", false}}) {
        SCOPED_TRACE(c.name);
        owner->manager.cancel();
        owner = std::make_shared<ipadtest::TabletOwner>();
        ui::Application::shared().setDelegate(owner);
        for (const auto& left : storage.getAllMyFlights().value_or(std::vector<MyFlightRef>{}))
            storage.removeMyFlight(left);
        const foundation::Date time = clock.now().addingTimeInterval(40 * 60);
        serve(time, {feedFlight("SK4021", c.arrDep, time, c.gateStatus)});
        track("SK4021", time, std::string(c.arrDep) == "D");
        open();
        ASSERT_EQ(screen->arrayMyFlights().size(), 1u);
        EXPECT_EQ(screen->arrayMyFlights()[0]->gate_status(), c.gateStatus);
        EXPECT_FALSE(owner->manager.boardingRequest());
        clock.advance(119);
        EXPECT_FALSE(owner->manager.boardingRequest());
        clock.advance(2);
        EXPECT_EQ(bool(owner->manager.boardingRequest()), c.restarts);
        window->setRootViewController(nullptr);
        screen.reset();
    }
}

// The panel opens the list; removing the flight there collapses the panel and takes the board
// row's marker away.
TEST_F(iPadFlightPanelTest, ARemovalInTheListClearsTheBoardMarkerAndThePanel)
{
    serve(clock.now(), {feedFlight("SK4021", "D", homeTime(12, 16, 14)), feedFlight("SK4023", "D", homeTime(12, 16, 15))});
    track("SK4021", homeTime(12, 16, 14));
    open();
    screen->tableRoutes->reloadData(); // rows made before the first reply knew no tracked flight
    window->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<iPadFlightCell>(
        screen->tableRoutes->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    ASSERT_EQ(row->flight()->flight_id(), "SK4021");
    ASSERT_TRUE(row->my());
    ASSERT_DOUBLE_EQ(panelHeight(), 174);

    auto panelCell = screen->viewMyFlight();
    ASSERT_TRUE(driver.tap(panelCell->convertPoint({384, 65}, nullptr)));
    clock.advance(1);
    auto* list = dynamic_cast<iPadMyFlightsLisController*>(screen->presentedViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->delegate(), screen.get());
    ASSERT_EQ(list->myFlightsArray().size(), 1u);
    EXPECT_EQ(list->myFlightsArray()[0]->flight_id(), "SK4021");
    EXPECT_TRUE(owner->otherModalShown);

    window->layoutIfNeeded();
    auto listRow = std::dynamic_pointer_cast<iPadMyFlightCell>(
        list->tableView->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(listRow);
    list->_removeMyFlight(*listRow->removeButton);
    EXPECT_TRUE(screen->arrayMyFlights().empty());
    EXPECT_FALSE(row->my());
    EXPECT_FALSE(list->noFlightsLabel->isHidden());

    list->closeButtonAction();
    clock.advance(1);
    driver.runUntilIdle();
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_FALSE(owner->otherModalShown);
    EXPECT_DOUBLE_EQ(panelHeight(), 44);
}

// The future-flight panel lies over the screen once, however often its button is pressed; an added
// flight is announced and refreshed into the panel, and a duplicate is refused with the panel open.
TEST_F(iPadFlightPanelTest, AFutureFlightIsAddedOrRefusedThroughThePanel)
{
    open();
    const std::size_t subviews = screen->view()->subviews().size();
    screen->buttonFutureFlightPressed();
    auto controller = screen->futureFlightsViewController();
    ASSERT_TRUE(controller);
    screen->buttonFutureFlightPressed();
    EXPECT_EQ(screen->futureFlightsViewController(), controller);
    EXPECT_EQ(screen->view()->subviews().size(), subviews + 1);
    EXPECT_EQ(controller->view()->superview(), screen->view().get());
    EXPECT_EQ(controller->delegate(), screen.get());

    controller->viewFutureFlights->editNumber->setText("sk 123");
    const std::size_t before = perFlightRequests();
    controller->buttonAddClick();
    ASSERT_TRUE(ui::AlertView::visibleAlert());
    EXPECT_EQ(ui::AlertView::visibleAlert()->title(), "");
    EXPECT_EQ(ui::AlertView::visibleAlert()->message(), "The flight was added to My flights.");
    EXPECT_EQ(ui::AlertView::visibleAlert()->buttonTitleAtIndex(0), "OK");
    EXPECT_EQ(ui::AlertView::visibleAlert()->numberOfButtons(), 1);
    settle();
    EXPECT_EQ(perFlightRequests(), before + 1);
    EXPECT_EQ(storedNumbers(), std::vector<std::string>{"SK123"});
    ASSERT_TRUE(screen->viewMyFlight()->myFlight());
    EXPECT_EQ(screen->viewMyFlight()->myFlight()->flight_id(), "SK123");
    EXPECT_FALSE(screen->futureFlightsViewController());
    EXPECT_FALSE(controller->view()->superview());
    ui::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    driver.runUntilIdle();

    screen->buttonFutureFlightPressed();
    controller = screen->futureFlightsViewController();
    ASSERT_TRUE(controller);
    controller->viewFutureFlights->editNumber->setText("SK123");
    controller->buttonAddClick();
    ASSERT_TRUE(ui::AlertView::visibleAlert());
    EXPECT_EQ(ui::AlertView::visibleAlert()->title(), foundation::localizedString("future.flights.title"));
    EXPECT_EQ(ui::AlertView::visibleAlert()->message(), foundation::localizedString("future.flights.double.msg"));
    settle();
    EXPECT_EQ(screen->futureFlightsViewController(), controller);
    EXPECT_EQ(storedNumbers(), std::vector<std::string>{"SK123"});
}

} // namespace
