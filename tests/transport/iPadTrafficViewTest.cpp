// The tablet travel view's searches against the stand-in: both directions from one search, the
// no-data text and what the hub hears of it, further pages per direction, searches held while a
// request runs and replaced by a new type, day or stop, failed notices, replies of requests no
// longer held, the type switch and its saved stops, offline, and the fixed texts in both languages.

#include "iPadTrafficViewTestSupport.h"

#include "platform/ui/AlertView.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/UntranslatedTexts.h"
#include "transport/TrafficRequest.h"

#include <functional>
#include <set>

namespace {

using ipadtraffictest::iPadTrafficViewTest;
using ipadtraffictest::OsloS;

// Each case rebuilds the view with the device in another zone. The clock stands at 10:07 home
// time, which is 04:07 in New York, and in both cases the request must carry 10:00, the start of
// the running home quarter, written as day, month, year, hour and minute: 171220261000.
TEST_F(iPadTrafficViewTest, OneSearchAsksBothDirectionsFromTheHomeQuarterAndFillsBothTables)
{
    struct Case {
        bool trains;
        const char* airport;
        const char* zone; // the device's zone: the search follows the home zone all the same
        std::vector<std::string> first;
    } cases[] = {
        {true, "2350350", "Europe/Oslo", {"10:00", "Airport train", "00:20", "10:20"}},
        {false, "2350301", "America/New_York", {"10:00", "Airport bus", "00:45", "10:45"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        testsupport::ScopedTimeZone zone(c.zone);
        standin.server().requestLog().clear();
        saveStop(c.trains ? "train" : "bus", OsloS, "Oslo S");
        hub->reports.clear();
        view.reset();
        auto& shown = load();
        // setTrains must start the search by itself from the stop saved for that type, so
        // getTravel, which show() adds, is left out here.
        shown.setTrains(c.trains);
        EXPECT_TRUE(shown.isSearching());
        EXPECT_TRUE(indicatorShown());
        EXPECT_EQ(shown.fieldSearch->text(), "Oslo S");
        EXPECT_EQ(shown.labelDestinationToQXA->text(), "Oslo S - QXA");
        EXPECT_EQ(shown.labelDestinationFromQXA->text(), "QXA - Oslo S");
        ASSERT_TRUE(waitForTrips());

        auto asked = travelRequests();
        ASSERT_EQ(asked.size(), 2u) << "one request per direction";
        std::set<std::pair<std::string, std::string>> ends;
        for (const auto& request : asked) {
            EXPECT_EQ(request.param("time"), "171220261000");
            EXPECT_EQ(request.param("proposals"), "20");
            ends.insert({request.param("fromplace").value_or(""), request.param("toplace").value_or("")});
        }
        EXPECT_EQ(ends, (std::set<std::pair<std::string, std::string>>{{OsloS, c.airport}, {c.airport, OsloS}}));
        for (bool toQXA : {true, false}) {
            EXPECT_EQ(table(toQXA).numberOfRowsInSection(0), 20);
            // The texts come as departure, kind, travel time and arrival, and must agree with each
            // other: the train leaves at 10:00, takes 00:20 and arrives at 10:20.
            EXPECT_EQ(rowTexts(toQXA, 0), c.first);
        }
        EXPECT_FALSE(indicatorShown());
        EXPECT_FALSE(shown.viewTables->isHidden());
        EXPECT_TRUE(shown.labelNoData->isHidden());
        // An assertion that stops the test, because back() on an empty vector is undefined.
        ASSERT_FALSE(hub->reports.empty());
        EXPECT_FALSE(hub->reports.back());
        EXPECT_EQ(Utils::getSettings("TrafficCurrentKey").stringValue(), c.trains ? "train" : "bus");
    }
}

// The no-data text depends on both directions together. The test first loads both, then empties
// one through a refused further page, and last empties the other through a refused search,
// checking the text, the tables and the hub's report after each step.
TEST_F(iPadTrafficViewTest, OneEmptyDirectionKeepsTheTextHiddenBothEmptyShowIt)
{
    saveStop("train", OsloS, "Oslo S");
    auto& shown = show(true);
    ASSERT_TRUE(waitForTrips());

    // The from-table's further page is refused: that direction empties at once, the other stays.
    travel().setReply(standin::TravelService::Endpoint::Travels, standin::TravelService::Reply::NotFound);
    // The argument picks the direction as toQXA does in the helpers: false asks for more rows of
    // the from-table.
    shown.requestAdditionalTravels(false);
    ASSERT_TRUE(waitForTrips());
    EXPECT_EQ(table(false).numberOfRowsInSection(0), 0);
    EXPECT_FALSE(table(false).tableFooterView());
    EXPECT_EQ(table(true).numberOfRowsInSection(0), 20);
    EXPECT_TRUE(shown.emptyFrom());
    EXPECT_FALSE(shown.emptyTo());
    EXPECT_TRUE(shown.labelNoData->isHidden());
    EXPECT_FALSE(shown.viewTables->isHidden());
    EXPECT_FALSE(hub->reports.back());

    // A refused search leaves both empty.
    shown.getTravel();
    // The NotFound reply set above still holds, so this time both directions fail and the to-table
    // loses its 20 rows too.
    ASSERT_TRUE(waitForTrips());
    EXPECT_EQ(table(true).numberOfRowsInSection(0), 0);
    EXPECT_FALSE(shown.labelNoData->isHidden());
    EXPECT_EQ(shown.labelNoData->text(), "No trips or stops found.");
    EXPECT_TRUE(shown.viewTables->isHidden());
    EXPECT_TRUE(hub->reports.back());
    EXPECT_FALSE(indicatorShown());
}

// A search has two stages per direction, the trips and then their notices, and isSearching covers
// both. The test stops between the stages and refreshes there: the refresh must neither ask for
// trips again nor replace the running notice requests.
TEST_F(iPadTrafficViewTest, RefreshWhileANoticeRequestRunsAsksNothing)
{
    saveStop("train", OsloS, "Oslo S");
    // Only the notice paths are slowed. The trips arrive at normal speed, which opens a gap of
    // about 1.5 seconds in which notices are all that still runs.
    standin.server().faults().set(std::string(standin::TravelService::DeviationsPrefix) + "*", {.delayMs = 1500});
    auto& shown = show(true);
    // waitForTrips() would not do here, since it waits for the notices as well and the gap would
    // be over.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] { return !shown.listToQXA().travelRequest() && !shown.listFromQXA().travelRequest(); }, 30));
    // One running notice request is enough. With none, the refresh would meet an idle view and the
    // test would prove nothing.
    ASSERT_TRUE(shown.listToQXA().deviationRequest() || shown.listFromQXA().deviationRequest());
    ASSERT_TRUE(shown.isSearching());
    // These pointers are only compared, never followed. A direction without a notice request gives
    // null, and must still give null after the refresh.
    const auto* toNotices = shown.listToQXA().deviationRequest();
    const auto* fromNotices = shown.listFromQXA().deviationRequest();

    shown.getTravel();
    // The log is not cleared before the refresh, so these two are the requests of the first
    // search.
    EXPECT_EQ(travelRequests().size(), 2u);
    EXPECT_EQ(shown.listToQXA().deviationRequest(), toNotices) << "the running notices stay";
    EXPECT_EQ(shown.listFromQXA().deviationRequest(), fromNotices);
    standin.server().faults().clearAll();
}

TEST_F(iPadTrafficViewTest, TheToTablesFurtherPageLeavesTheFromTableAlone)
{
    saveStop("train", OsloS, "Oslo S");
    auto& shown = show(true);
    ASSERT_TRUE(waitForTrips());
    // Copied before the further page, so that the comparison at the end is against the old rows
    // and not against the list itself.
    const auto fromRows = shown.listFromQXA().shownProposals();
    // Read now, because once the page has been added back() is a later trip.
    const std::string lastTo = Utils::timeFormatter().string(shown.listToQXA().shownProposals().back().departureTime);
    standin.server().requestLog().clear();

    ui::TableView& to = table(true);
    // The offset below is computed from the content height, so the rows are laid out first.
    to.layoutIfNeeded();
    // Content height less visible height is the offset at which the last row touches the bottom
    // edge; the added 1 pulls one point past it. With a content of 1000 and 400 visible, the
    // offset is 601.
    to.setContentOffset({0, to.contentSize().height - to.bounds().height() + 1});
    shown.scrollViewDidEndDragging(to, false);
    // The footer marks the direction whose page is being fetched: it is there while the request
    // runs and gone once the rows are in.
    EXPECT_EQ(to.tableFooterView(), shown.viewFooterToQXA.get());
    EXPECT_FALSE(table(false).tableFooterView());
    EXPECT_FALSE(shown.listFromQXA().travelRequest());
    ASSERT_TRUE(waitForTrips());

    auto asked = travelRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].param("fromplace"), OsloS) << "towards the airport";
    EXPECT_EQ(asked[0].param("proposals"), "20");
    // The last of the first 20 trips leaves at 12:20, so the next page is asked from 12:21; asking
    // from 12:20 would cover that trip's minute again. The 20 new rows then follow the old ones,
    // which makes 40.
    EXPECT_EQ(lastTo, "12:20");
    EXPECT_EQ(asked[0].param("time"), "171220261221") << "a minute after the last shown";
    EXPECT_EQ(table(true).numberOfRowsInSection(0), 40);
    EXPECT_FALSE(to.tableFooterView());
    EXPECT_EQ(shown.listFromQXA().shownProposals(), fromRows);
    EXPECT_EQ(table(false).numberOfRowsInSection(0), 20);
}

TEST_F(iPadTrafficViewTest, ATypeDayOrStopChosenDuringASlowSearchShowsTheNewTrips)
{
    struct Case {
        const char* name;
        std::function<void(iPadTrafficView&)> choose;
        // The expected start in the request. Another day starts at one minute past midnight,
        // 181220260001, while a new type or stop keeps today's quarter, 171220261000.
        const char* time;
        const char* stop;
        std::vector<std::string> first;
    } cases[] = {
        {"tomorrow", [](iPadTrafficView& v) { v.switchDay()->setSelected(1); }, "181220260001", "3010011",
         {"00:05", "Regional train", "00:31", "00:36"}},
        {"buses", [](iPadTrafficView& v) { v.setTrains(false); v.getTravel(); }, "171220261000", "3010011",
         {"10:00", "Airport bus", "00:45", "10:45"}},
        {"another stop",
         [](iPadTrafficView& v) {
             // The stop is changed in the view's own criteria, and restartTravel then replaces the
             // search that is still running for the old one.
             v.criteria().setStopId("2260010");
             v.criteria().setStopName("Lillestrøm");
             v.restartTravel();
         },
         "171220261000", "2260010", {"10:00", "Airport train", "00:20", "10:20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveStop("train", OsloS, "Oslo S");
        // The bus stop has the same id as the train stop, so in the buses case the stop in the
        // request cannot tell the two searches apart; the row texts do.
        saveStop("bus", OsloS, "Oslo bussterminal");
        view.reset();
        standin.server().requestLog().clear();
        standin.server().faults().set(standin::TravelService::TravelsPath, {.delayMs = 1500});
        auto& shown = show(true);
        ASSERT_TRUE(shown.isSearching());
        // Both old requests must be in the log before it is cleared. One arriving later would be
        // counted among those of the new search.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return travelRequests().size() == 2; }, 30));
        // Lifted before the new choice, so that the new search is answered without the delay.
        standin.server().faults().clearAll();
        standin.server().requestLog().clear();

        c.choose(shown);
        ASSERT_TRUE(waitForTrips());
        auto asked = travelRequests();
        ASSERT_EQ(asked.size(), 2u) << "both directions once, the hub's call ignored";
        for (const auto& request : asked) {
            EXPECT_EQ(request.param("time"), c.time);
            // The stop is the start in one direction and the end in the other, so either place may
            // hold it.
            EXPECT_TRUE(request.param("fromplace") == c.stop || request.param("toplace") == c.stop);
        }
        for (bool toQXA : {true, false})
            EXPECT_EQ(rowTexts(toQXA, 0), c.first);
    }
}

// Switching the type stores the stop being left, empties both tables and then depends on the
// store: with a saved bus stop two requests go out, without one nothing is asked and the text
// invites the user to type a name.
TEST_F(iPadTrafficViewTest, TrainToBusSavesTheTrainStopAndSearchesTheSavedBusStopIfAny)
{
    struct Case {
        // The case without a bus stop has to come first. Saved stops are removed only when the
        // fixture is built, so a bus stop saved by one case is still there for the next.
        bool busStopSaved;
        std::size_t asked;
    } cases[] = {{false, 0}, {true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.busStopSaved ? "bus stop saved" : "no bus stop");
        saveStop("train", OsloS, "Oslo S");
        if (c.busStopSaved)
            saveStop("bus", "2260010", "Lillestrøm bussterminal");
        view.reset();
        auto& shown = show(true);
        ASSERT_TRUE(waitForTrips());
        // Changed after the search and not saved here, so the stored value checked below can only
        // come from the switch itself.
        shown.criteria().setIsAirportOnly(true);
        standin.server().requestLog().clear();

        shown.setTrains(false);
        EXPECT_EQ(table(true).numberOfRowsInSection(0), 0) << "the train rows go at once";
        EXPECT_EQ(table(false).numberOfRowsInSection(0), 0);
        const auto train = storedStop("train");
        EXPECT_EQ(train.stopId, OsloS);
        EXPECT_EQ(train.isAirportOnly, true) << "the train stop as it was last set";
        EXPECT_EQ(shown.labelTrafficTo->text(), "Bus");
        EXPECT_EQ(shown.labelAirport->text(), "Airport buses only");
        EXPECT_TRUE(shown.viewHeaderToQXA->viewWithTag(iPadTrafficView::HeaderTrainTag)->isHidden());
        EXPECT_FALSE(shown.viewHeaderToQXA->viewWithTag(iPadTrafficView::HeaderBusTag)->isHidden());
        // Without a bus stop nothing is running, so this returns at once after letting pending
        // work finish.
        ASSERT_TRUE(waitForTrips());
        EXPECT_EQ(travelRequests().size(), c.asked);
        if (c.busStopSaved) {
            EXPECT_EQ(shown.fieldSearch->text(), "Lillestrøm bussterminal");
            EXPECT_EQ(rowTexts(false, 0).at(1), "Airport bus");
            EXPECT_FALSE(hub->reports.back());
        } else {
            EXPECT_EQ(shown.fieldSearch->text(), "");
            EXPECT_FALSE(shown.labelNoData->isHidden());
            EXPECT_EQ(shown.labelNoData->text(), "Type the name of a stop to see buses to and from the airport.");
            EXPECT_TRUE(shown.viewTables->isHidden());
            EXPECT_TRUE(hub->reports.back());
        }
    }
}

// The trips do not depend on their notices: when only the notice requests are refused, all 20 rows
// still show, with the alert button hidden.
TEST_F(iPadTrafficViewTest, FailedNoticesShowTheAlertAndTheNewTripsAtOnceWithoutMarks)
{
    travel().setReply(standin::TravelService::Endpoint::Deviations, standin::TravelService::Reply::NotFound);
    saveStop("train", OsloS, "Oslo S");
    show(true);
    ASSERT_TRUE(waitForTrips());
    auto* alert = ui::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "The deviations could not be fetched. Please try again later.");
    for (bool toQXA : {true, false}) {
        SCOPED_TRACE(toQXA ? "to" : "from");
        ASSERT_EQ(table(toQXA).numberOfRowsInSection(0), 20);
        for (int row = 0; row < 5; ++row)
            EXPECT_TRUE(cell(toQXA, row)->buttonAlert->isHidden());
    }
    EXPECT_FALSE(indicatorShown());
    // Alerts come up one after another, so dismissing one may bring up the next. The loop goes on
    // until none is left to cover the window of a later test.
    while (auto* shownAlert = ui::AlertView::visibleAlert()) {
        shownAlert->dismissWithClickedButtonIndex(0, false);
        driver.runUntilIdle();
    }
}

// The view's reply methods are called directly with a request created here, which neither list
// holds. Data, no data and failure must each leave the rows, the alerts and the hub's reports as
// they were.
TEST_F(iPadTrafficViewTest, RepliesOfARequestTheViewNoLongerHoldsAreIgnored)
{
    saveStop("train", OsloS, "Oslo S");
    auto& shown = show(true);
    ASSERT_TRUE(waitForTrips());
    auto stray = TrafficRequest::initWithDeviationString(nullptr, "4711");
    // The count is compared, since a repeated report with the same value would not show in the
    // last entry.
    const std::size_t reports = hub->reports.size();
    const std::function<void()> replies[] = {
        [&] { shown.responseTrafficDidReceived(stray.get(), foundation::Value(foundation::Dictionary())); },
        [&] { shown.trafficNoData(stray.get()); },
        [&] { shown.wrongTrafficResponse(stray.get(), std::nullopt); },
    };
    for (const auto& reply : replies) {
        reply();
        EXPECT_EQ(table(true).numberOfRowsInSection(0), 20);
        EXPECT_EQ(table(false).numberOfRowsInSection(0), 20);
        EXPECT_FALSE(ui::AlertView::visibleAlert());
        EXPECT_EQ(hub->reports.size(), reports);
    }
    stray->cancel();
}

TEST_F(iPadTrafficViewTest, OfflineShowsTheNoConnectionTextAndAsksNothing)
{
    saveStop("train", OsloS, "Oslo S");
    // Forced before show(), because setTrains already searches. TearDown lifts it again for the
    // tests that follow.
    foundation::Reachability::setForcedOffline(true);
    auto& shown = show(true);
    EXPECT_FALSE(shown.isSearching());
    EXPECT_TRUE(travelRequests().empty());
    EXPECT_FALSE(indicatorShown());
    EXPECT_FALSE(shown.labelNoData->isHidden());
    EXPECT_EQ(shown.labelNoData->text(), "No internet connection. Trips cannot be fetched right now.");
    EXPECT_TRUE(hub->reports.back());
}

TEST_F(iPadTrafficViewTest, TheFixedTextsAndBusFaresReadInTheChosenLanguage)
{
    // Builds a new view on each call, so that its texts are made in the language current at that
    // moment. No bus stop is saved, so setTrains(false) sends no request.
    auto buses = [&] {
        load().setTrains(false);
        return std::static_pointer_cast<ui::View>(view);
    };
    EXPECT_EQ(testsupport::untranslatedTexts(buses, {"QXA"}), std::vector<std::string>{});

    foundation::setCurrentLanguageForTesting("nb");
    // Called after the language change: the view built earlier would still hold its old texts.
    buses();
    std::vector<std::string> fares;
    testsupport::collectLabelTexts(*view->viewBusPrices, fares);
    foundation::setCurrentLanguageForTesting("");
    EXPECT_FALSE(view->viewBusPrices->isHidden());
    EXPECT_EQ(fares, (std::vector<std::string>{"Busspriser", "Voksen: 180 kr", "Barn og honnør: 90 kr",
                                               "Betal om bord eller i appen"}));
}

} // namespace
