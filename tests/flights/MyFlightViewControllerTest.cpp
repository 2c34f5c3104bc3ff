/*
 * Drives the tracked-flights screen end to end: a test fills the store, may set up feed replies,
 * opens the controller in a window, waits for its refresh pass and then compares rows, store and
 * visible controls. Flights and replies must be in place before open(), because opening starts the
 * refresh. The fixture's clock decides what counts as past and when delayed reloads happen, so
 * tests advance it instead of sleeping. Tests that open the screen repeatedly close it between
 * rounds.
 */
#include "flights/MyFlightViewController.h"

#include "core/StorageManager.h"
#include "flights/MyFlightDetailContainer.h"
#include "flights/MyFlightsCell.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/flights/TrackedFlightsTestSupport.h"
#include "tests/support/ScopedLanguage.h"
#include "tests/support/ScreenHarness.h"
#include "tests/support/TextCrowding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using trackedtest::feedFlight;
using trackedtest::homeTime;
using trackedtest::track;

// The network switched off for the guard's lifetime: the list shows the store and refreshes nothing.
struct Offline {
    // The flag is global and the destructor always clears it, so guards must not be nested: the
    // inner one would bring the network back while the outer still lives. Create it before open()
    // to keep the first refresh from starting.
    Offline() { foundation::Reachability::setForcedOffline(true); }
    ~Offline() { foundation::Reachability::setForcedOffline(false); }
};

class MyFlightListTest : public trackedtest::TrackedFlightsTest, public testsupport::ScreenHarness {
protected:
    // Bound after both base classes have been constructed, since bases are initialised before
    // members.
    StorageManager& storage = StorageManager::sharedStorageManager();
    std::shared_ptr<MyFlightViewController> list;

    foundation::Date now() const { return clock.now(); }

    void open()
    {
        // The harness is told not to wait, because settle() knows the condition that matters for
        // this screen.
        list = std::make_shared<MyFlightViewController>();
        show(list, Wait::None);
        settle();
    }

    // Both the window and the fixture hold the controller, so both must let go for it to be
    // destroyed. Afterwards list is null, and rows(), cell() and settle() can't be used until the
    // next open().
    void close()
    {
        window->setRootViewController(nullptr);
        list.reset();
    }

    // Runs until every reply of the refresh pass has been handled.
    void settle()
    {
        // Offline there is no manager, so the condition holds at once. A failed assertion here
        // leaves only this helper; the calling test carries on.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil(
            [&] { return !list->myManager() || list->myManager()->todayRequests().empty(); }));
        driver.runUntilIdle();
        window->layoutIfNeeded();
    }

    static std::vector<std::string> numbers(const std::vector<MyFlightRef>& flights)
    {
        std::vector<std::string> ids;
        for (const auto& flight : flights)
            ids.push_back(flight->flight_id());
        return ids;
    }
    std::vector<std::string> rows() const { return numbers(list->data()); }
    // A read that yields no value counts as an empty store here.
    std::vector<std::string> stored() { return numbers(storage.getAllMyFlights().value_or(std::vector<MyFlightRef>{})); }

    std::shared_ptr<ui::TableViewCell> cell(int row)
    {
        // Pending layout is applied first, so the lookup sees the table's current rows.
        window->layoutIfNeeded();
        return list->mTable->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0));
    }

    // The row's delete control, then its confirmation (which must show on the app's purple).
    void deleteRow(int row)
    {
        // Needs the list in edit mode. The tap lands 10 points from the row's left edge at half
        // its height, converted to window coordinates; the confirmation button is looked up only
        // after a layout pass.
        auto rowCell = cell(row);
        ASSERT_TRUE(rowCell);
        ASSERT_TRUE(driver.tap(rowCell->convertPoint({10, rowCell->bounds().height() / 2}, nullptr)));
        window->layoutIfNeeded();
        ui::Button* confirm = rowCell->deleteConfirmationButton();
        ASSERT_TRUE(confirm);
        EXPECT_EQ(confirm->backgroundImageForState(ui::ControlStateNormal), ui::Image::imageNamed("purpleBackground.png"));
        ASSERT_TRUE(driver.tap(*confirm));
    }
};

TEST_F(MyFlightListTest, WithoutFlightsTheListSaysSoAndAWakeRefreshesAgain)
{
    open();
    EXPECT_TRUE(list->data().empty());
    EXPECT_EQ(list->mTable->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(driver.isVisible(*list->textNoFlight));
    EXPECT_EQ(list->textNoFlight->text(), foundation::localizedString("myflight.no.flights"));
    EXPECT_NE(list->textNoFlight->text(), " ");
    EXPECT_EQ(list->editButton->currentTitle(), "Edit");
    EXPECT_EQ(list->titleLabel()->text(), "MY FLIGHTS");

    std::ifstream events(services::Analytics::logFile());
    std::stringstream logged;
    logged << events.rdbuf();
    EXPECT_NE(logged.str().find("MY_FLIGHT_SCREEN_OPENED"), std::string::npos);

    // Kept only as an address to compare; the wake may replace the manager, so it is never
    // dereferenced afterwards.
    MyFlightsManager* first = list->myManager();
    ASSERT_TRUE(first);
    foundation::NotificationCenter::defaultCenter().post("AwakeNotification");
    EXPECT_NE(list->myManager(), first);
    MyFlightsManager* second = list->myManager();
    {
        // The guard ends with this block, so the network is back before the fixture is torn down.
        Offline offline;
        foundation::NotificationCenter::defaultCenter().post("AwakeNotification");
        EXPECT_EQ(list->myManager(), second) << "no network, no new pass";
    }
}

// The push switch bar's title stands clear of the screen's left edge, as every text of the
// screen keeps its room, in either language.
TEST_F(MyFlightListTest, TheSwitchBarsTitleKeepsClearOfTheScreensEdge)
{
    // One flight gives the crowding check a row with captions and values to measure. It is tracked
    // once and stays in the store for both languages.
    track("NX5", now().addingTimeInterval(3600));
    for (const char* language : {"en", "nb"}) {
        SCOPED_TRACE(language);
        // Set before open() so the screen is built with this language, and restored only after
        // close().
        testsupport::ScopedLanguage texts(language);
        open();
        ASSERT_EQ(rows().size(), 1u);
        auto* title = list->notificationSwitcherView->notificationTitleLabel.get();
        EXPECT_EQ(title->text(), foundation::localizedString("myflight.notificationLabelTitle"));
        // Measured in window coordinates, so offsets of the enclosing views count towards the
        // 8-point margin.
        EXPECT_GE(title->convertRect(title->bounds(), nullptr).minX(), 8);
        // A row's captions ("Departure") stand a word space (3 pt) before their values.
        EXPECT_EQ(testsupport::textCrowding(*list->view(), {.gap = 3}), std::vector<std::string>{});
        close();
    }
}

// A flight leaves the list when its reply shows it over, and only then.
TEST_F(MyFlightListTest, AFinishedFlightLeavesOnItsReply)
{
    // Each pair brackets a limit: a closed gate keeps its flight at 5 minutes and loses it at 15,
    // a landing keeps it at 119 minutes and loses it at 125. The limits lie somewhere between.
    struct Case {
        const char* name;
        bool departure;
        int minutesBack;
        bool leaves;
    };
    const Case cases[] = {
        {"gate closed 15 minutes ago", true, 15, true},
        {"gate closed 5 minutes ago", true, 5, false},
        {"landed 2 h 05 ago, no belt status", false, 125, true},
        {"landed 1 h 59 ago, no belt status", false, 119, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A flight that was meant to stay is still stored from the previous case, and would make
        // this one start with two.
        for (const auto& flight : storage.getAllMyFlights().value_or(std::vector<MyFlightRef>{}))
            storage.removeMyFlight(flight);
        // Minutes become negative seconds: 15 gives -900, a quarter of an hour before the test
        // clock's present.
        const foundation::Date time = now().addingTimeInterval(-60.0 * c.minutesBack);
        track("NX5", time, c.departure);
        standin::FeedFlight reply = feedFlight("NX5", c.departure ? "D" : "A", time, c.departure ? "C" : "");
        // Departures are judged by the gate status in the reply; arrivals get a status code and
        // the time of landing instead.
        if (!c.departure) {
            reply.statusCode = "A";
            reply.statusTime = time;
        }
        serve(time, {reply});

        open();
        // The rows, the store and the no-flights text must agree, so a flight dropped from the
        // screen but left in the store fails.
        EXPECT_EQ(rows().empty(), c.leaves);
        EXPECT_EQ(stored().empty(), c.leaves);
        EXPECT_EQ(list->textNoFlight->isHidden(), !c.leaves);
        close();
    }
}

TEST_F(MyFlightListTest, AReplyForTheSecondOfTwoRemovesTheSecond)
{
    const foundation::Date soon = now().addingTimeInterval(40 * 60);
    const foundation::Date gone = now().addingTimeInterval(-15 * 60);
    track("NX1", soon);
    track("NX2", gone);
    // Both flights are answered in one pass, and NX2's removal must neither take NX1 nor lose
    // NX1's update, whose "B" appears as "Boarding".
    serve(now(), {feedFlight("NX1", "D", soon, "B"), feedFlight("NX2", "D", gone, "C")});

    open();
    EXPECT_EQ(rows(), std::vector<std::string>{"NX1"});
    EXPECT_EQ(stored(), std::vector<std::string>{"NX1"});
    // The first one's fresh data reached its row.
    auto first = cell(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(dynamic_cast<ui::Label*>(first->viewWithTag(MyFlightsCell::GateStatusTag))->text(), "Boarding");
    EXPECT_EQ(dynamic_cast<ui::Label*>(first->viewWithTag(MyFlightsCell::GateTag))->text(), "Gate B7");
}

// Two deletes in quick succession (the second before the list is reloaded) take the two flights
// tapped; deleting the last one ends the edit mode's button and shows the no-flights text.
TEST_F(MyFlightListTest, EditModeDeletesTheFlightsTapped)
{
    Offline offline;
    // Departures one, two and three hours ahead give a known row order.
    for (int hour : {1, 2, 3})
        track("NX" + std::to_string(hour), now().addingTimeInterval(hour * 3600.0));
    open();
    ASSERT_EQ(rows(), (std::vector<std::string>{"NX1", "NX2", "NX3"}));
    EXPECT_FALSE(list->myManager());

    ASSERT_TRUE(driver.tap(*list->editButton));
    EXPECT_TRUE(list->editButton->isSelected());
    EXPECT_EQ(list->editButton->currentTitle(), "Done");
    EXPECT_TRUE(list->allEditing());
    EXPECT_TRUE(list->mTable->isEditing());

    deleteRow(0);
    EXPECT_EQ(stored(), (std::vector<std::string>{"NX2", "NX3"}));
    clock.advance(0.35); // the row has slid out; the list is not reloaded yet
    // Row 0 is now NX2. If the tap were resolved against the positions from before the first
    // delete, the wrong flight would go.
    deleteRow(0);
    EXPECT_EQ(stored(), std::vector<std::string>{"NX3"});
    EXPECT_EQ(rows(), std::vector<std::string>{"NX3"});
    EXPECT_TRUE(list->editButton->isSelected());
    EXPECT_TRUE(list->textNoFlight->isHidden());

    clock.advance(1);
    deleteRow(0);
    EXPECT_TRUE(stored().empty());
    EXPECT_FALSE(list->editButton->isSelected());
    EXPECT_FALSE(list->textNoFlight->isHidden());
    // The store and the button change at once, but the table's row count is read only after the
    // clock has passed the delayed reload.
    clock.advance(1);
    EXPECT_EQ(list->mTable->numberOfRowsInSection(0), 0);
}

TEST_F(MyFlightListTest, ARowOpensItsFlightsDetailPages)
{
    Offline offline;
    track("NX1", now().addingTimeInterval(3600));
    track("NX2", now().addingTimeInterval(7200));
    open();
    auto second = cell(1);
    ASSERT_TRUE(second);
    ASSERT_TRUE(driver.tap(*second));
    auto* detail = dynamic_cast<MyFlightDetailContainer*>(list->presentedViewController());
    ASSERT_TRUE(detail);
    // The detail pages receive the whole list plus the tapped position, not just the one flight,
    // so the index must match the array's order.
    EXPECT_EQ(numbers(detail->myFlightsArray()), (std::vector<std::string>{"NX1", "NX2"}));
    EXPECT_EQ(detail->currentIndex(), 1);
    EXPECT_FALSE(detail->presentedFromHome());
}

// Rows kept past the list (in the reuse pool, or the home's own row) forget it when it goes.
TEST_F(MyFlightListTest, TheListsDeallocNoticeClearsEveryRowsDelegate)
{
    Offline offline;
    track("NX1", now().addingTimeInterval(3600));
    open();
    // Held by the test, so the cell outlives the table that made it.
    auto row = std::dynamic_pointer_cast<MyFlightsCell>(cell(0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->delegate(), list.get());
    // This row was never in the table, so clearing the table's own cells would not reach it; its
    // delegate is set by hand to the same list.
    auto homeRow = MyFlightsCell::loadFromNib(nullptr);
    ASSERT_TRUE(homeRow);
    homeRow->setDelegate(list.get());

    // Destroys the controller. A row that still held its address afterwards would point at freed
    // memory.
    close();
    EXPECT_EQ(row->delegate(), nullptr);
    EXPECT_EQ(homeRow->delegate(), nullptr);
}

} // namespace
