/*
 * Checks how the flight board shows, filters and tracks departures by serving a feed, tapping and
 * typing through the test driver, and reading back rows, labels, alerts and stored flights. Most
 * tests begin with the same four departures at 10:30 and refer to them by row number. After a step
 * that asks the feed for data, settle() waits for the loading view to hide before rows are read.
 * Tracked flights live in the shared storage manager, so a flight that a test stores directly is
 * known to the board as well.
 */
#include "FlightsViewControllerTestSupport.h"

#include "core/LoadAirportsOperation.h"
#include "flights/FlightsCell.h"
#include "flights/NotificationManager.h"
#include "platform/foundation/Reachability.h"
#include "platform/services/RemoteNotifications.h"
#include "platform/ui/AlertView.h"
#include "standin/PushService.h"
#include "tests/support/ScopedLanguage.h"
#include "tests/support/TextCrowding.h"

using namespace boardtest;

namespace {

// The placeholder lets a missing alert fail the comparison with a readable text instead of a null
// access.
std::string alertMessage()
{
    auto* alert = ui::AlertView::visibleAlert();
    return alert ? alert->message() : "<no alert>";
}

} // namespace

class BoardRowsTest : public BoardTest {
protected:
    // The row numbers used by the tests come from here: row 0 leaves in one hour, row 1 in three,
    // row 2 is cancelled and row 3 has status "E". A failed ASSERT leaves only this helper, not
    // the test that called it.
    void openWithMorningFlights()
    {
        auto now = homeTime(16, 10, 30);
        serve(now, {flight("SK1234", "D", homeTime(16, 11, 30), {}, "A1"), flight("DY100", "D", homeTime(16, 13, 30), {}, "A2"),
                    flight("WF55", "D", homeTime(16, 14), "C"), flight("KL7", "D", homeTime(16, 15), "E")});
        open(now);
        ASSERT_EQ(rows(), (std::vector<std::string>{"SK1234", "DY100", "WF55", "KL7"}));
    }

    void tapRow(int row)
    {
        auto c = cell(row);
        ASSERT_TRUE(c);
        ASSERT_TRUE(driver->tap(*c));
    }

    // The token comes through a callback that writes to a local variable, so the loop runs until
    // it has been called before this method returns.
    void deliverDeviceToken()
    {
        bool delivered = false;
        services::RemoteNotifications::registerForRemoteNotifications([&](const auto& token) {
            ASSERT_TRUE(token.has_value());
            NotificationManager::sharedNotificationManager().setDeviceToken(*token);
            delivered = true;
        });
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return delivered; }));
    }
};

TEST_F(BoardRowsTest, RowsShowGateWithinTwoHoursStatusAndMarker)
{
    openWithMorningFlights();
    auto first = cell(0);
    auto second = cell(1);
    EXPECT_EQ(text(*first, FlightsCell::TimeTag), "11:30");
    EXPECT_EQ(text(*first, FlightsCell::FlightTag), "SK1234");
    EXPECT_EQ(text(*first, FlightsCell::GateTag), "A1");
    EXPECT_EQ(text(*second, FlightsCell::GateTag), "") << "three hours ahead: no gate yet";

    auto cancelled = cell(2);
    EXPECT_EQ(text(*cancelled, FlightsCell::RemarksTag), "Cancelled");
    EXPECT_FALSE(cancelled->viewWithTag(FlightsCell::MarkerTag)->isHidden());
    auto plain = cell(0);
    EXPECT_TRUE(plain->viewWithTag(FlightsCell::MarkerTag)->isHidden());

    clock->advance(3600 + 60); // 11:31: two hours or less remain for 13:30
    // The cells are filled anew here, which is why row 1 is fetched again instead of reading the
    // cell held in second.
    board->mTable->reloadData();
    EXPECT_EQ(text(*cell(1), FlightsCell::GateTag), "A2");
}

// Two airports of a route with a stop take a second line rather than running into the flight
// number; no text of the board comes near another or the screen's edges, in either language.
TEST_F(BoardRowsTest, LongAirportNamesWrapClearOfTheirNeighboursInBothLanguages)
{
    // Names have to be stored before the board opens, or "DUB,PMI" could not be shown as "Dublin,
    // Palma".
    loadNames();
    auto now = homeTime(16, 10, 30);
    auto departure = [](std::string id, int hour, std::string airport, std::string status = {}) {
        // Adding 10 to the hour gives two-digit gates, such as B21 for the 11:05 flight, so the
        // gate column is well filled when crowding is measured.
        auto f = flight(std::move(id), "D", homeTime(16, hour, 5), std::move(status), "B" + std::to_string(hour + 10));
        f.airport = std::move(airport);
        return f;
    };
    auto late = departure("DY1302", 11, "DUB,PMI", "E");
    late.statusTime = homeTime(16, 11, 45);
    serve(now, {departure("SK4021", 10, "KRS,AES", "D"), late, departure("LH8670", 12, "EDI,LPA", "C"),
                departure("WF104", 13, "TRD")});
    for (const char* language : {"en", "nb"}) {
        SCOPED_TRACE(language);
        testsupport::ScopedLanguage texts(language);
        // Each pass builds a new window and board while the scoped language is in force, so no
        // text from the previous language is left on screen.
        open(now);
        board->fullReload();
        settle();
        ASSERT_EQ(rows().size(), 4u);
        EXPECT_EQ(text(*cell(1), FlightsCell::AirportTag), "Dublin, Palma");
        // Comparing with an empty list makes a failure print the crowded texts themselves.
        EXPECT_EQ(testsupport::textCrowding(*board->view()), std::vector<std::string>{});
    }
}

TEST_F(BoardRowsTest, FilterNeedsTwoCharactersAndIgnoresCase)
{
    openWithMorningFlights();
    ASSERT_TRUE(driver->tap(*board->customSearchBarView->textField()));
    driver->type("s");
    EXPECT_EQ(rows().size(), 4u) << "one character filters nothing";
    // Typing adds to what the field holds, so the filter is now "sk".
    driver->type("k");
    EXPECT_EQ(board->filterString(), "sk");
    EXPECT_EQ(rows(), (std::vector<std::string>{"SK1234"}));

    // The filter outlives a change of direction and comes back into the bar at the next appearance.
    board->departuresClick();
    // A switch of direction asks the feed again, so its loading ends before the next click.
    settle();
    board->departuresClick();
    settle();
    EXPECT_EQ(rows(), (std::vector<std::string>{"SK1234"}));
    board->fullReload();
    settle();
    EXPECT_EQ(board->customSearchBarView->text(), "sk");
}

TEST_F(BoardRowsTest, TheClearAndCancelButtonsBringTheWholeListBack)
{
    openWithMorningFlights();
    auto bar = board->customSearchBarView;
    auto field = bar->textField();
    ASSERT_TRUE(driver->tap(*field));
    // The manual clock moves only when told to, so without this step the slide would not finish
    // before the clear button's place is read.
    clock->advance(0.5); // the bar's slide
    driver->type("sk");
    ASSERT_EQ(rows(), (std::vector<std::string>{"SK1234"}));

    // The field's own clear button, as a finger finds it.
    ASSERT_TRUE(field->isClearButtonVisible());
    // The button's rectangle is in the field's own coordinates, while the driver taps at a point
    // of the window.
    driver->tap(field->convertPointToWindow(field->clearButtonRect().center()));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(rows().size(), 4u) << "after the clear button";

    // No new tap on the field is needed: the clear button empties it but leaves it in editing,
    // whereas Cancel below also ends the editing.
    driver->type("dy");
    ASSERT_EQ(rows(), (std::vector<std::string>{"DY100"}));
    ASSERT_TRUE(driver->tap(*bar->cancelButton()));
    clock->advance(0.5);
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(rows().size(), 4u) << "after Cancel";

    // The next appearance puts no old text back.
    board->fullReload();
    settle();
    EXPECT_EQ(bar->text(), "");
    EXPECT_EQ(rows().size(), 4u);
}

TEST_F(BoardRowsTest, NamesStoredAfterTheFlightsAreFoundByTheFilter)
{
    // A fresh data folder: the day's flights are merged before the name lists are stored, and an
    // update keeps the empty names. The Stockholm flight is the last row, never drawn.
    auto now = homeTime(16, 10, 30);
    // Twenty departures half an hour apart run from 11:00 to 20:30, more than the table shows at
    // once.
    std::vector<standin::FeedFlight> flights;
    for (int i = 0; i < 20; ++i)
        flights.push_back(flight("DY" + std::to_string(100 + i), "D", homeTime(16, 11).addingTimeInterval(i * 1800.0)));
    // The last flight becomes the only one with this airline and airport, so a filter hit can mean
    // no other row.
    flights.back().flightId = "8M4350";
    flights.back().airline = "8M";
    flights.back().airport = "ARN";
    serve(now, flights);
    open(now);
    ASSERT_EQ(rows().size(), 20u);

    LoadAirportsOperation::loadAirports();
    LoadAirportsOperation::loadAirlines();
    auto& storage = StorageManager::sharedStorageManager();
    // The two lists arrive on their own, so the wait asks for one known name from each.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] {
        return storage.getAirportNameByAbbr("ARN") == "Stockholm" && storage.getAirlineNameByAbbr("8M") == "Midtsommer Air";
    })) << "the name lists never arrived";
    driver->runUntilIdle();
    ASSERT_FALSE(board->mTable->indexPathsForVisibleRows().empty());
    // Rows count from 0 to 19. Were the last one drawn, the test could not tell whether drawing or
    // the filter had found its names.
    ASSERT_LT(board->mTable->indexPathsForVisibleRows().back().row, 19) << "the last row must not have been drawn";

    ASSERT_TRUE(driver->tap(*board->customSearchBarView->textField()));
    for (const char* text : {"sto", "midtsommer", "8m"}) {
        SCOPED_TRACE(text);
        // The field is emptied first, since typing would otherwise add to the previous word. The
        // words match the airport's name, the airline's name and the start of the flight number in
        // turn.
        board->customSearchBarView->textField()->setText({});
        driver->type(text);
        EXPECT_EQ(rows(), (std::vector<std::string>{"8M4350"}));
    }
}

TEST_F(BoardRowsTest, TapsOnFinishedCancelledAndTrackedFlightsOnlyTell)
{
    openWithMorningFlights();
    tapRow(2);
    EXPECT_EQ(alertMessage(), "This flight is cancelled.");
    ASSERT_TRUE(driver->tapText("OK"));
    EXPECT_FALSE(board->mTable->indexPathForSelectedRow()) << "closing the alert deselects the row";

    // Stored directly, without the sheet, so that the tap meets a flight that is already tracked.
    StorageManager::sharedStorageManager().setMyFlight(*board->filteredData()[0]);
    tapRow(0);
    EXPECT_EQ(alertMessage(), "This flight is already in My flights.");
    ASSERT_TRUE(driver->tapText("OK"));

    // Cancel in the sheet leaves the row selected and tracks nothing.
    tapRow(1);
    // A flight that can be tracked opens the sheet, not an alert.
    EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr);
    ASSERT_TRUE(driver->tapText("Cancel"));
    EXPECT_TRUE(board->mTable->indexPathForSelectedRow());
    EXPECT_FALSE(StorageManager::sharedStorageManager().hasInMyFlights("DY100", "20261216", true));
}

TEST_F(BoardRowsTest, TrackingAFlightSubscribesItAtThePushService)
{
    // Called only to have the manager in place before the token and the tracked flight reach it.
    NotificationManager::sharedNotificationManager();
    deliverDeviceToken();
    openWithMorningFlights();
    tapRow(1);
    ASSERT_TRUE(driver->tapText("Add to My flights"));
    ASSERT_TRUE(StorageManager::sharedStorageManager().hasInMyFlights("DY100", "20261216", true));

    auto& push = standin.server().service<standin::PushService>();
    // The subscription reaches the service some time after the tap, and front() below needs a list
    // that is not empty.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !push.subscriptions().empty(); }));
    EXPECT_EQ(push.subscriptions().front().flightId, "DY100");
}

TEST_F(BoardRowsTest, AddFlightTracksTheFlightTappedEvenWhenTheListMoved)
{
    openWithMorningFlights();
    tapRow(1); // DY100
    // While the sheet is open a window drops the first flight: row 1 is now WF55.
    serve(homeTime(16, 12), {flight("DY100", "D", homeTime(16, 13, 30)), flight("WF55", "D", homeTime(16, 14), "C")});
    // Waking asks the feed again while the sheet for DY100 stays open.
    board->awakeFromSleep();
    settle();
    ASSERT_EQ(rows(), (std::vector<std::string>{"DY100", "WF55"}));
    ASSERT_TRUE(driver->tapText("Add to My flights"));
    auto& storage = StorageManager::sharedStorageManager();
    EXPECT_TRUE(storage.hasInMyFlights("DY100", "20261216", true));
    // Going by the remembered row number would have tracked this flight.
    EXPECT_FALSE(storage.hasInMyFlights("WF55", "20261216", true));
}

TEST_F(BoardRowsTest, AddFlightAddsNothingWhenTheFlightIsGone)
{
    openWithMorningFlights();
    tapRow(1);
    // Only one flight is left, so the tapped row 1 now lies past the end of the list.
    serve(homeTime(16, 12), {flight("SK1234", "D", homeTime(16, 11, 30))});
    board->awakeFromSleep();
    settle();
    ASSERT_TRUE(driver->tapText("Add to My flights"));
    EXPECT_FALSE(StorageManager::sharedStorageManager().getAllMyFlights());
}

TEST_F(BoardRowsTest, OfflineAtAppearanceShowsTheStoredDayAndTheAlert)
{
    openWithMorningFlights();
    // Called for its side effect: it forgets the requests made so far, so the empty list below
    // proves that the offline board asked for nothing.
    windows();
    foundation::Reachability::setForcedOffline(true);
    auto second = std::make_shared<FlightsViewController>();
    window->setRootViewController(second);
    // The fixture's helpers read through board, so it has to point at the new screen before rows()
    // is used.
    board = second;
    driver->runUntilIdle();
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(alertMessage(), "The flight information could not be loaded. Check your internet connection.");
    EXPECT_EQ(rows(), (std::vector<std::string>{"SK1234", "DY100", "WF55", "KL7"}));
    EXPECT_TRUE(board->mLoading->isHidden());
}

TEST_F(BoardRowsTest, FailedWindowKeepsTheListAndAlerts)
{
    openWithMorningFlights();
    // Set after the first load, so there is a list to keep. The reply still arrives, but its body
    // is malformed, and the user sees the same alert as when offline.
    standin.server().faults().set(standin::FlightFeedService::Path, standin::Fault{.malformedBody = true});
    board->awakeFromSleep();
    settle();
    EXPECT_EQ(alertMessage(), "The flight information could not be loaded. Check your internet connection.");
    EXPECT_EQ(rows().size(), 4u);
}
