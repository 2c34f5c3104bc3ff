// The phone train and bus screen against the stand-in: a saved stop searched at once (and no
// request without one), the rows of both types, day and direction, the travel time and the row
// buttons' places, texts clear of each other in both languages, the deviation alert and the
// transfer address, the airport-only switch's page, offline, failed replies (500, 404, not JSON,
// failed notices), a slow reply overtaken and a screen closed while its request runs.

#include "TrafficViewTestSupport.h"

#include "info/WebViewController.h"
#include "platform/ui/AlertView.h"
#include "tests/support/ScopedLanguage.h"
#include "tests/support/TextCrowding.h"

namespace {

using traffictest::TrafficViewTest;

// The id as text, because the saved stop and the query parameters are handled as text.
const std::string OsloS = std::to_string(standin::TravelService::OsloStopId);

TEST_F(TrafficViewTest, WithoutASavedStopNothingIsAskedAndTheTypesNoDataTextShows)
{
    for (const char* type : {"train", "bus"}) {
        SCOPED_TRACE(type);
        auto screen = open(type);
        EXPECT_FALSE(screen->mNoData->isHidden());
        EXPECT_EQ(screen->mNoData->text(), std::string("Type the name of a stop to see ") +
                                               (std::string(type) == "bus" ? "buses" : "trains") +
                                               " to and from the airport.");
        EXPECT_EQ(screen->mTitle->text(), std::string(type) == "bus" ? "BUS" : "TRAIN");
        // Opening a screen stores its type under the key from which TrafficRequest picks the
        // airport id and transport types, so a search made by this screen asks for the right kind.
        EXPECT_EQ(Utils::getSettings("TrafficCurrentKey").stringValue(), type);
        EXPECT_FALSE(screen->list().isLoading());
    }
    // Checked after both screens, so neither type may have sent a travel request.
    EXPECT_TRUE(travelRequests().empty());
}

// The to-the-airport tab wears the picture named "from" and the other the one named "to", each a
// little before its title and both inside the tab.
TEST_F(TrafficViewTest, TheDirectionTabsWearTheirTypesPicturesBeforeTheirTitles)
{
    for (std::string type : {"train", "bus"}) {
        SCOPED_TRACE(type);
        auto screen = open(type);
        const std::pair<ui::Button*, std::string> tabs[] = {{screen->toButton.get(), type + "_icon_from_iPhone.png"},
                                                            {screen->fromButton.get(), type + "_icon_to_iPhone.png"}};
        for (const auto& [tab, picture] : tabs) {
            SCOPED_TRACE(picture);
            ASSERT_TRUE(tab->imageForState(ui::ControlStateNormal));
            EXPECT_EQ(tab->imageForState(ui::ControlStateNormal), ui::Image::imageNamed(picture));
            // The frames of picture and title are set by layout, so it has to run before they are
            // measured.
            tab->layoutIfNeeded();
            const ui::Rect image = tab->imageView()->frame(), title = tab->titleLabel()->frame();
            // The gap must be at least 4: a picture that ends at 30 needs a title starting at 34
            // or later. The same margin is asked towards both ends of the tab.
            EXPECT_GE(title.minX() - image.maxX(), 4) << "room between picture and title";
            EXPECT_GE(image.minX(), 4);
            EXPECT_LE(title.maxX(), tab->bounds().width() - 4);
        }
    }
}

TEST_F(TrafficViewTest, ASavedStopIsSearchedAtOnceFromTheQuarterAndListsTheTypesRows)
{
    // The row texts are departure, service, travel time and arrival, and they have to agree: 10:05
    // plus 00:31 is 10:36 for the regional train, and 10:05 plus 01:00 is 11:05 for the local bus.
    struct Case {
        const char* type;
        const char* toplace;
        const char* transportTypes;
        std::vector<std::string> first, second;
    } cases[] = {
        {"train", "2350350", "Train,AirportTrain", {"10:00", "Airport train", "00:20", "10:20"},
         {"10:05", "Regional train", "00:31", "10:36"}},
        {"bus", "2350301", "Bus,AirportBus", {"10:00", "Airport bus", "00:45", "10:45"},
         {"10:05", "Local bus", "01:00", "11:05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The check below expects exactly one travel request, so those of the previous type must
        // be out of the log.
        standin.server().requestLog().clear();
        // Saved before the screen is opened, since the search starts with the opening and needs
        // the stop by then.
        saveStop(c.type, OsloS, "Oslo S", "Oslo");
        // Held until the busy state is read: a quick reply would otherwise end it first.
        standin.server().faults().set(standin::TravelService::TravelsPath, {.delayMs = 600'000});
        auto screen = open(c.type);
        EXPECT_TRUE(screen->list().isLoading());
        EXPECT_EQ(screen->textField->text(), "Oslo S");
        EXPECT_FALSE(screen->mLoadView->isHidden()) << "busy while the request runs";
        standin.server().faults().clear(standin::TravelService::TravelsPath);

        ASSERT_TRUE(waitForTrips(*screen));
        ASSERT_EQ(travelRequests().size(), 1u);
        // Day, month, year, hour and minute run together: 17 December 2026, 10:00.
        EXPECT_EQ(lastParam("time"), "171220261000");
        EXPECT_EQ(lastParam("fromplace"), OsloS);
        EXPECT_EQ(lastParam("toplace"), c.toplace);
        EXPECT_EQ(lastParam("proposals"), "10");
        EXPECT_EQ(lastParam("transporttypes"), c.transportTypes);
        EXPECT_TRUE(screen->mLoadView->isHidden());
        EXPECT_TRUE(screen->mNoData->isHidden());
        // As many rows as the request asked for in its proposals parameter.
        EXPECT_EQ(screen->list().shownProposals().size(), 10u);
        EXPECT_EQ(rowTexts(*screen, 0), c.first);
        EXPECT_EQ(rowTexts(*screen, 1), c.second);
        // Every row's line has a notice: the stand-in's airport and regional lines both have one.
        EXPECT_FALSE(rowButton(*screen, 0, TrafficViewController::DeviationTag)->isHidden());
        EXPECT_TRUE(rowButton(*screen, 0, TrafficViewController::TransferTag)->isHidden());
        EXPECT_FALSE(rowButton(*screen, 1, TrafficViewController::TransferTag)->isHidden()) << "a walk, then the train";
        close();
    }
}

TEST_F(TrafficViewTest, TheSelectedDayOrDirectionDoesNothingTheOtherSearchesAgainFromTheTop)
{
    saveStop("train", OsloS, "Oslo S", "Oslo");
    auto screen = open("train");
    ASSERT_TRUE(waitForTrips(*screen));
    // A new screen has today and the direction to the airport selected, so these two taps choose
    // what is already chosen.
    driver.tap(*screen->todayButton);
    driver.tap(*screen->toButton);
    EXPECT_EQ(travelRequests().size(), 1u) << "the selected buttons ask nothing";

    // Moves the list away from its starting state. Without this the checks for a return to the top
    // would hold even if nothing had been reset.
    screen->mTable->setContentOffset({0, 100});
    screen->list().setLastShown(5);
    ASSERT_TRUE(driver.tap(*screen->tomorrowButton));
    // Read before the reply is awaited: the tap itself resets the position, not the arrival of the
    // new trips.
    EXPECT_EQ(screen->list().lastShown(), 0);
    EXPECT_TRUE(screen->tomorrowButton->isSelected());
    EXPECT_FALSE(screen->todayButton->isSelected());
    ASSERT_TRUE(waitForTrips(*screen));
    // Another day than today is searched from one minute past midnight, and its first trip leaves
    // at 00:05.
    EXPECT_EQ(lastParam("time"), "181220260001");
    // The clock is moved on before the offset is read, which leaves time for a scroll still under
    // way.
    clock.advance(1);
    EXPECT_EQ(screen->mTable->contentOffset().y, 0);
    EXPECT_EQ(rowTexts(*screen, 0).at(0), "00:05");

    ASSERT_TRUE(driver.tap(*screen->fromButton));
    EXPECT_TRUE(screen->mFromQXA());
    ASSERT_TRUE(waitForTrips(*screen));
    // Turning the direction swaps the two places but keeps the chosen day, so the time parameter
    // is the same as in the search before.
    EXPECT_EQ(lastParam("fromplace"), "2350350");
    EXPECT_EQ(lastParam("toplace"), OsloS);
    EXPECT_EQ(lastParam("time"), "181220260001");
    // One request from the opening, one from the day and one from the direction.
    EXPECT_EQ(travelRequests().size(), 3u);
}

// Four given trips: no button, a change only, a notice only, both.
const char* GivenTrips = R"({"TravelProposals":[
  {"DepartureTime":"2026-12-17T10:05:00","ArrivalTime":"2026-12-17T11:47:00",
   "Stages":[{"Transportation":4,"LineName":"FX","Deviations":[]}]},
  {"DepartureTime":"2026-12-17T10:10:00","ArrivalTime":"2026-12-17T10:40:00",
   "Stages":[{"Transportation":0,"LineName":"","Deviations":[]},{"Transportation":4,"LineName":"FX","Deviations":[]}]},
  {"DepartureTime":"2026-12-17T10:20:00","ArrivalTime":"2026-12-17T10:50:00",
   "Stages":[{"Transportation":6,"LineName":"R10","Deviations":[{"ID":4711}]}]},
  {"DepartureTime":"2026-12-17T10:30:00","ArrivalTime":"2026-12-17T11:00:00",
   "Stages":[{"Transportation":6,"LineName":"R10","Deviations":[{"ID":"4711"}]},{"Transportation":4,"LineName":"X","Deviations":[]}]}]})";

TEST_F(TrafficViewTest, RowsShowTheTravelTimeAndPlaceTheirButtonsInOneSlot)
{
    // The given trips cover each button combination once. The notice id is a number in the third
    // trip and a text in the fourth, and both forms must mark their row.
    travel().setReply(standin::TravelService::Endpoint::Travels, standin::TravelService::Reply::Body, GivenTrips);
    saveStop("train", OsloS, "Oslo S", "Oslo");
    auto screen = open("train");
    ASSERT_TRUE(waitForTrips(*screen));
    ASSERT_EQ(screen->list().shownProposals().size(), 4u);
    // The travel time is worked out from the two given times: 10:05 to 11:47 is one hour and 42
    // minutes, shown as 01:42.
    EXPECT_EQ(rowTexts(*screen, 0), (std::vector<std::string>{"10:05", "Airport train", "01:42", "11:47"}));

    // A lone button is placed from the middle of the slot, a pair from its two ends. For a slot 40
    // wide that starts at X, the lone one is at X + 25.5, and a pair has the deviation button at X
    // and the transfer button at X + 51.
    const double single = TrafficViewController::ButtonSlotX + TrafficViewController::ButtonSlotWidth / 2 + 5.5;
    struct Case {
        int row;
        std::optional<double> transferX, deviationX; // nullopt: hidden
    } cases[] = {
        {0, std::nullopt, std::nullopt},
        {1, single, std::nullopt},
        {2, std::nullopt, single},
        {3, TrafficViewController::ButtonSlotX + TrafficViewController::ButtonSlotWidth + 11,
         TrafficViewController::ButtonSlotX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        // A static_cast checks nothing, so the views with these tags have to be TaggedButtons. A
        // null stays null through the cast and is stopped by the ASSERT below, before it is used.
        auto* transfer = static_cast<TaggedButton*>(rowButton(*screen, c.row, TrafficViewController::TransferTag));
        auto* deviation = static_cast<TaggedButton*>(rowButton(*screen, c.row, TrafficViewController::DeviationTag));
        ASSERT_TRUE(transfer && deviation) << "the row is shown with both buttons";
        EXPECT_EQ(transfer->isHidden(), !c.transferX);
        EXPECT_EQ(deviation->isHidden(), !c.deviationX);
        if (c.transferX) {
            EXPECT_EQ(transfer->frame().minX(), *c.transferX);
        }
        if (c.deviationX) {
            EXPECT_EQ(deviation->frame().minX(), *c.deviationX);
        }
        // The marker holds the row number plus 100, so 103 for row 3. It is set on every row, also
        // where the button is hidden.
        EXPECT_EQ(transfer->marker(), c.row + 100);
    }
}

// Every text of the list screen, the longest kinds of service and the airport-only label among
// them, keeps its room from its neighbours and from the screen's edges, in either language.
TEST_F(TrafficViewTest, TextsKeepClearOfEachOtherAndTheScreensEdgesInBothLanguages)
{
    for (const char* language : {"en", "nb"}) {
        // Has to be in place before the screen is opened, so that its texts are made in this
        // language. It ends with each turn of the outer loop.
        testsupport::ScopedLanguage texts(language);
        for (const char* type : {"train", "bus"}) {
            SCOPED_TRACE(std::string(language) + " " + type);
            saveStop(type, OsloS, "Oslo S", "Oslo");
            auto screen = open(type);
            ASSERT_TRUE(waitForTrips(*screen));
            // An empty list would leave few texts to collide, and the crowding check could then
            // pass without having measured any rows.
            ASSERT_FALSE(screen->list().shownProposals().empty());
            // Compared with an empty list rather than tested for emptiness, so that a failure
            // prints the entries found.
            EXPECT_EQ(testsupport::textCrowding(*screen->view()), std::vector<std::string>{});
        }
    }
}

TEST_F(TrafficViewTest, ARowsAlertListsItsNoticesAndItsTransferOpensTheEscapedPlannerPage)
{
    travel().setReply(standin::TravelService::Endpoint::Travels, standin::TravelService::Reply::Body, GivenTrips);
    // The name has a slash, a space and an ø, each of which must be escaped to stay inside its
    // part of the planner address.
    saveStop("train", "3012100", "Skøyen/Oslo vest", "Oslo");
    auto screen = open("train");
    ASSERT_TRUE(waitForTrips(*screen));

    ASSERT_TRUE(driver.tap(*rowButton(*screen, 3, TrafficViewController::DeviationTag)));
    auto* alert = ui::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Deviations");
    // The trips carry only the id 4711, so these texts come from the separately fetched notices,
    // matched to the row by that id. The id is a text in this trip.
    EXPECT_EQ(alert->message(), "Signal fault at Brattmo\n\n Regional trains may be up to 15 minutes late.");
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    // The alert has to be gone before the next tap, which is meant for a button of the screen
    // behind it.
    alert->dismissWithClickedButtonIndex(0, false);
    driver.runUntilIdle();

    ASSERT_TRUE(driver.tap(*rowButton(*screen, 3, TrafficViewController::TransferTag)));
    // Gives null both when no page was presented and when it is of another type; the ASSERT covers
    // the two.
    auto* page = dynamic_cast<WebViewController*>(screen->presentedViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->requestedTitle(), "Journey planner");
    // Built from the row: the saved stop as the start, the airport as the goal, and the departure
    // at 10:30 as 171220261030. Only the stop's name is escaped at this stage. The transport
    // numbers read 4,6 although the trip's stages come as 6 and then 4, so they do not follow the
    // stage order.
    const std::string path = "Mellom/Fra/(3012100)Sk%C3%B8yen%2FOslo%20vest (Oslo)/til/(2350350)Zarvik Lufthavn "
                             "[alle tog] (Brattmo)/etter/171220261030?aso=|transport=4,6";
    EXPECT_EQ(page->requestedUrl(), standin.url("/transit/") + path);
    const auto loaded = WebViewController::addressToLoad(page->requestedUrl());
    ASSERT_TRUE(loaded);
    // The remaining spaces are escaped for loading, while the escapes already in the name stay as
    // they are. Escaping twice would turn %C3 into %25C3 and the planner would get another name.
    EXPECT_NE(loaded->find("Sk%C3%B8yen%2FOslo%20vest%20(Oslo)/til/"), std::string::npos) << *loaded;
}

TEST_F(TrafficViewTest, AirportOnlyAtTheEndOfTheListAsksForTheShortfallOrTheDefaultCount)
{
    // The count asked is what is lacking from ten: 10 - 7 = 3 with the switch on. With 10 - 10 = 0
    // a request for nothing would be useless, so the default of 10 is asked. The time is one
    // minute past the last listed departure, 11:00 giving 1101, which keeps that trip from coming
    // twice.
    struct Case {
        const char* name;
        bool switchOn;
        bool scrollToEnd;
        const char* proposals;
        const char* time;
        std::size_t shown;
    } cases[] = {
        // Seven airport trains fit the table: three more are asked after the last one (11:00).
        {"switch on", true, false, "3", "171220261101", 7},
        // All ten shown and scrolled to the end: a shortfall of 0 asks the default count.
        {"end of the whole list", false, true, "10", "171220261106", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin.server().requestLog().clear();
        saveStop("train", OsloS, "Oslo S", "Oslo");
        auto screen = open("train");
        ASSERT_TRUE(waitForTrips(*screen));
        ASSERT_EQ(travelRequests().size(), 1u) << "ten rows are more than the phone's seven";
        ASSERT_EQ(screen->list().shownProposals().size(), 10u);
        // The page must not land before the state it starts from is read.
        standin.server().faults().set(standin::TravelService::TravelsPath, {.delayMs = 300});
        if (c.scrollToEnd) {
            screen->mTable->layoutIfNeeded();
            // Content height less visible height is the offset at which the last row meets the
            // lower edge; the extra 1 goes just past it. Layout runs first because both heights
            // depend on it.
            const double end = screen->mTable->contentSize().height - screen->mTable->bounds().height() + 1;
            screen->mTable->setContentOffset({0, end});
        }
        // Only the first case taps, which turns the filter on. The other calls the handler
        // directly, so the switch stays off and paging is seen without any filtering.
        if (c.switchOn) {
            ASSERT_TRUE(driver.tap(*screen->airportSwitcher));
        }
        else
            screen->airportSwitch();
        EXPECT_EQ(screen->list().shownProposals().size(), c.shown);
        EXPECT_EQ(screen->trafficSearchCriteria().isAirportOnly, c.switchOn);
        // While the page is on its way the table keeps its rows and shows the busy sign as its
        // footer. The append flag tells the reply to extend the list instead of replacing it.
        EXPECT_EQ(screen->mTable->tableFooterView(), screen->mLoadFooter.get());
        EXPECT_TRUE(screen->list().isAppend());
        ASSERT_TRUE(waitForTrips(*screen));
        standin.server().faults().clearAll();
        ASSERT_EQ(travelRequests().size(), 2u);
        EXPECT_EQ(lastParam("proposals"), c.proposals);
        EXPECT_EQ(lastParam("time"), c.time);
        EXPECT_FALSE(screen->mTable->tableFooterView());
        EXPECT_GT(screen->list().shownProposals().size(), c.shown) << "the page extends the list";
        close();
    }
}

TEST_F(TrafficViewTest, OfflineShowsTheNoConnectionStateAndSendsNothing)
{
    // Set before the screen is opened, so that the search made by the opening is held back as well
    // as the refresh that follows.
    foundation::Reachability::setForcedOffline(true);
    saveStop("train", OsloS, "Oslo S", "Oslo");
    auto screen = open("train");
    screen->refreshClick();
    EXPECT_TRUE(travelRequests().empty());
    // The load view also carries the no-connection text, so it is visible although nothing loads.
    // The still spinner and isLoading() being false tell this state from a busy one.
    EXPECT_FALSE(screen->mLoadView->isHidden());
    EXPECT_FALSE(screen->mNoConnection->isHidden());
    EXPECT_EQ(screen->mNoConnection->text(), "No internet connection. Trips cannot be fetched right now.");
    EXPECT_TRUE(screen->mTable->isHidden());
    EXPECT_TRUE(screen->mNoData->isHidden());
    EXPECT_FALSE(screen->mLoading->isAnimating());
    EXPECT_FALSE(screen->list().isLoading());
}

TEST_F(TrafficViewTest, AFailedTravelReplyEitherEmptiesTheListOrKeepsIt)
{
    // The outcome follows the delegate call. Statuses 500 and 404 arrive as trafficNoData and
    // empty the list; an unreadable body or a dropped connection arrives as wrongTrafficResponse
    // and leaves the old trips on show.
    struct Case {
        const char* name;
        std::function<void()> shape;
        bool empties;
    } cases[] = {
        {"status 500", [this] { standin.server().faults().set(standin::TravelService::TravelsPath, {.serverError = true}); }, true},
        {"status 404", [this] { travel().setReply(standin::TravelService::Endpoint::Travels, standin::TravelService::Reply::NotFound); }, true},
        {"HTML page", [this] { travel().setReply(standin::TravelService::Endpoint::Travels, standin::TravelService::Reply::Html); }, false},
        {"cut-off body", [this] { standin.server().faults().set(standin::TravelService::TravelsPath, {.truncatedBody = true}); }, false},
        {"dropped", [this] { standin.server().faults().set(standin::TravelService::TravelsPath, {.offline = true}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lifts the failure of the previous case, since each one needs a good first reply.
        standin.server().reset();
        saveStop("train", OsloS, "Oslo S", "Oslo");
        auto screen = open("train");
        ASSERT_TRUE(waitForTrips(*screen));
        ASSERT_EQ(screen->list().shownProposals().size(), 10u);
        // The failure is set only after ten rows are shown, so there is something that can be kept
        // or emptied.
        c.shape();
        screen->refreshClick();
        // Returns true after a failed reply too, so it shows that the loading has ended and not
        // that trips have come.
        ASSERT_TRUE(waitForTrips(*screen));
        EXPECT_TRUE(screen->mLoadView->isHidden()) << "the busy state ends";
        if (c.empties) {
            EXPECT_TRUE(screen->list().shownProposals().empty());
            // The table is asked as well as the list, because rows of the old trips would stay on
            // screen if it were not reloaded.
            EXPECT_EQ(screen->mTable->numberOfRowsInSection(0), 0);
            EXPECT_FALSE(screen->mNoData->isHidden());
            EXPECT_EQ(screen->mNoData->text(), "No trips or stops found.");
        } else {
            EXPECT_EQ(screen->list().shownProposals().size(), 10u) << "the list stays";
            EXPECT_EQ(rowTexts(*screen, 0).at(0), "10:00");
            EXPECT_TRUE(screen->mNoData->isHidden());
        }
        close();
    }
}

TEST_F(TrafficViewTest, FailedNoticesShowTheAlertThenTheNewChoicesRowsWithoutMarks)
{
    saveStop("train", OsloS, "Oslo S", "Oslo");
    auto screen = open("train");
    ASSERT_TRUE(waitForTrips(*screen));
    // Notices must be there first; otherwise the check below that they are gone would prove
    // nothing.
    ASSERT_FALSE(screen->list().deviations().empty());

    // Only the notices fail from here on. The travel replies are untouched, so tomorrow's trips
    // still come.
    travel().setReply(standin::TravelService::Endpoint::Deviations, standin::TravelService::Reply::NotFound);
    ASSERT_TRUE(driver.tap(*screen->tomorrowButton));
    ASSERT_TRUE(waitForTrips(*screen));
    auto* alert = ui::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Deviations");
    EXPECT_EQ(alert->message(), "The deviations could not be fetched. Please try again later.");
    EXPECT_TRUE(screen->mLoadView->isHidden());
    ASSERT_FALSE(screen->list().shownProposals().empty());
    EXPECT_EQ(rowTexts(*screen, 0).at(0), "00:05") << "tomorrow's rows, not today's";
    // Today's notices are dropped and not kept for the new rows, so no row is marked from an
    // outdated list.
    EXPECT_TRUE(screen->list().deviations().empty());
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(rowButton(*screen, row, TrafficViewController::DeviationTag)->isHidden());
    // The alert is found through a static call and not through the screen, so it is closed here to
    // keep it out of later tests.
    alert->dismissWithClickedButtonIndex(0, false);
}

TEST_F(TrafficViewTest, ASlowReplyOvertakenByANewSearchIsNeverHeard)
{
    saveStop("train", OsloS, "Oslo S", "Oslo");
    // Applies to the search made by the opening. It is lifted before the tap, so the second search
    // is answered without the delay and overtakes the first.
    standin.server().faults().set(standin::TravelService::TravelsPath, {.delayMs = 1500});
    auto screen = open("train");
    ASSERT_TRUE(screen->list().isLoading());
    standin.server().faults().clearAll();
    ASSERT_TRUE(driver.tap(*screen->tomorrowButton));
    ASSERT_TRUE(waitForTrips(*screen));
    EXPECT_EQ(rowTexts(*screen, 0).at(0), "00:05");
    // Until the first reply has come too: had it not been cancelled, it was heard.
    ASSERT_TRUE(standin.waitForAnswers(standin::TravelService::TravelsPath));
    driver.runUntilIdle();
    // The same check as before the late reply. Had that reply been heard as a new list, the first
    // row would be today's 10:00; had it been appended, the count below would be above ten.
    EXPECT_EQ(rowTexts(*screen, 0).at(0), "00:05");
    EXPECT_EQ(screen->list().shownProposals().size(), 10u);
}

TEST_F(TrafficViewTest, AScreenClosedWhileItsRequestRunsHearsNothing)
{
    saveStop("train", OsloS, "Oslo S", "Oslo");
    standin.server().faults().set(standin::TravelService::TravelsPath, {.delayMs = 800});
    auto screen = open("train");
    ASSERT_TRUE(screen->list().isLoading());
    // A weak pointer watches the screen without keeping it alive. Both the local reference and the
    // one given up by close() must go before it expires.
    std::weak_ptr<TrafficViewController> weak = screen;
    screen.reset();
    close();
    // Expires while the reply is still due, so the running request does not own the screen that is
    // its delegate.
    EXPECT_TRUE(weak.expired());
    // Waiting for the reply keeps the test going past the moment when a call to the destroyed
    // screen would have happened.
    EXPECT_TRUE(standin.waitForAnswers(standin::TravelService::TravelsPath)) << "the reply found no screen to call";
}

TEST_F(TrafficViewTest, AStopChosenFromTheDropDownIsSavedForItsTypeAndSearched)
{
    auto screen = open("train");
    ASSERT_TRUE(driver.tap(*screen->textField));
    // Typing adds to the field: "li" is too short to search, and the next letter makes it "lil",
    // which is the first text to be sent.
    ASSERT_TRUE(driver.type("li"));
    EXPECT_TRUE(screen->mAutocomplete->isHidden()) << "two letters search nothing";
    ASSERT_TRUE(driver.type("l"));
    EXPECT_FALSE(screen->mAutocomplete->isHidden());
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] { return !screen->mAutocomplete->mData().empty(); }, 30));
    // The cell can be fetched only when the table has taken in the new stops and been laid out, so
    // both steps come before the tap.
    driver.runUntilIdle();
    screen->mAutocomplete->mTable()->layoutIfNeeded();
    auto cell = screen->mAutocomplete->mTable()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(*cell));
    EXPECT_TRUE(screen->mAutocomplete->isHidden());
    EXPECT_EQ(screen->mTravelID(), "2260010");
    ASSERT_TRUE(waitForTrips(*screen));
    // The new screen still has the direction to the airport, so the chosen stop is where the trip
    // starts.
    EXPECT_EQ(lastParam("fromplace"), "2260010");
    EXPECT_EQ(screen->textField->text(), "Lillestrøm");

    // The bus keeps its own stop; the train's opens again at once.
    auto bus = open("bus");
    EXPECT_FALSE(bus->mNoData->isHidden());
    auto train = open("train");
    EXPECT_EQ(train->mTravelID(), "2260010");
    EXPECT_EQ(train->textField->text(), "Lillestrøm");
}

TEST_F(TrafficViewTest, TwoLettersCountAsTwoAlsoWhenOneIsNorwegianAndSearchNothing)
{
    auto screen = open("train");
    ASSERT_TRUE(driver.tap(*screen->textField));
    // Fills the drop-down first, so there are old stops that would show if the short texts below
    // failed to hide it.
    ASSERT_TRUE(driver.type("osl"));
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !screen->mAutocomplete->mData().empty(); }, 30));
    driver.runUntilIdle();
    // Holding the reference also keeps this request's address from being used again, so comparing
    // the pointers later really tells whether it is the same request.
    const TrafficRequestRef lastSearch = screen->mAutocomplete->mRequest();

    // In UTF-8 "Øs" and "Ås" take three bytes each and "æ" takes two. Counting bytes would find
    // three in the first two and send a search, so letters have to be counted.
    for (const char* typed : {"Øs", "Ås", "æ"}) {
        SCOPED_TRACE(typed);
        // Enough to empty the field each time: three letters at first, then two; deleting more
        // than is left does no harm.
        ASSERT_TRUE(driver.deleteBackward(3));
        ASSERT_TRUE(driver.type(typed));
        EXPECT_TRUE(screen->mAutocomplete->isHidden()) << "the last search's stops stay closed";
        EXPECT_EQ(screen->mAutocomplete->mRequest(), lastSearch) << "no search for two letters";
    }
    ASSERT_TRUE(driver.deleteBackward(3));
    // Three letters but four bytes: this one must search.
    ASSERT_TRUE(driver.type("Klø"));
    const TrafficRequestRef search = screen->mAutocomplete->mRequest();
    ASSERT_NE(search, lastSearch) << "the third letter searches";
    // Waits for this request and not for a filled list, since the stops of the "osl" search may
    // still be there and would end such a wait too early.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !search->loading(); }, 30));
    driver.runUntilIdle();
    EXPECT_FALSE(screen->mAutocomplete->isHidden());
    // Exactly one stop, so the new result has replaced the old stops and not been added to them.
    ASSERT_EQ(screen->mAutocomplete->mData().size(), 1u);
    EXPECT_EQ(screen->mAutocomplete->mData()[0]["Name"].stringValue(), "Kløfta");
}

} // namespace
