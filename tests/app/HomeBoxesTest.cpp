#include "tests/app/HomeTestSupport.h"

#include "app/StatusRequest.h"
#include "core/CustomColor.h"
#include "core/LoadAirportsOperation.h"
#include "flights/FlightWaitAlertManager.h"
#include "flights/FlightWaitOwner.h"
#include "flights/FlightsViewController.h"
#include "info/WeatherManager.h"
#include "platform/ui/Application.h"
#include "standin/AirportListService.h"

#include <algorithm>

namespace {

using hometest::HomeTest;
using trackedtest::feedFlight;
using trackedtest::homeTime;
using trackedtest::track;

// A launch handler that owns a boarding-wait manager, as the phone's does.
class WaitOwner : public ui::ApplicationDelegate, public FlightWaitOwner {
public:
    // Hands out a pointer to the member, so it is valid only as long as this handler lives.
    FlightWaitAlertManager* flightWaitManager() override { return &manager; }
    FlightWaitAlertManager manager{nullptr, 22};
};

std::string labelText(ui::View& root, int tag)
{
    auto* label = dynamic_cast<ui::Label*>(root.viewWithTag(tag));
    return label ? label->text() : "<none>";
}

// A status-message list of messages in force, each published an hour before now.
std::string newsList(std::initializer_list<const char*> titles)
{
    // Titles go into the markup as they are, so they must hold no '<' or '&'. The dates are fixed:
    // the messages are in force only while the test clock stands between 16 December 2026, 09:30,
    // and 20 December, 09:30.
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<newslist>\n";
    for (const char* title : titles)
        body += std::string("<news><publishDate>16.12.2026 09:30:00</publishDate><startdate>16.12.2026 09:30:00"
                            "</startdate><enddate>20.12.2026 09:30:00</enddate><title>")
            + title + "</title><ingress>About " + title + "</ingress></news>\n";
    return body + "</newslist>\n";
}

// The empty state: the invitation takes the place of the flight row and its buttons.
TEST_F(HomeTest, NothingTrackedShowsTheInvitationAlone)
{
    open();
    EXPECT_FALSE(home->addMyFlightView->isHidden());
    // The row may not have been built at all without a flight, so a null cell counts as hidden.
    EXPECT_TRUE(!home->myFlightCell || home->myFlightCell->isHidden());
    // The casts give the different view classes one common type, which the braced list needs.
    for (ui::View* hidden : {(ui::View*)home->myFlightDetailButton.get(), (ui::View*)home->myflightRefreshButton.get(),
                             (ui::View*)home->leftMyFlightsDevidor.get(), (ui::View*)home->addFlightButton.get()})
        EXPECT_TRUE(hidden->isHidden());
    EXPECT_EQ(home->myFlightTitleLabel->text(), "My flights");
    EXPECT_EQ(perFlightRequests(), 0u);
    EXPECT_EQ(labelText(*home->addMyFlightView, 13), "Track a flight to see it here");
    EXPECT_EQ(labelText(*home->addMyFlightView, 2), "Flights");
}

// Two flights are enough to show both the choice of the row and that two reports don't start two
// refresh loops.
TEST_F(HomeTest, TwoFlightsShowTheEarliestAndOneRefreshGivesTwoReportsAndOneLoop)
{
    // DY612 is served and tracked second but is due at 12:00, before SK4021 at 14:00. The row can
    // show it only by going by time, not by the order of storing.
    serve(clock.now(), {feedFlight("SK4021", "D", homeTime(12, 16, 14)), feedFlight("DY612", "A", homeTime(12, 16, 12))});
    track("SK4021", homeTime(12, 16, 14));
    track("DY612", homeTime(12, 16, 12), false);
    open();

    const auto& title = home->myFlightTitleLabel->attributedText();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->string(), "My flights (2)");
    // The colour changes at the bracket: "My flights " is white and "(2)" mint.
    EXPECT_EQ(title->attributesAtIndex(title->string().find('(')).foregroundColor, CustomColor::mintColor());
    EXPECT_EQ(title->attributesAtIndex(0).foregroundColor, ui::Color::whiteColor());
    ASSERT_TRUE(home->myFlightCell);
    EXPECT_FALSE(home->myFlightCell->isHidden());
    EXPECT_EQ(home->myFlightCell->myFlight()->flight_id(), "DY612");
    EXPECT_EQ(home->myFlightCell->frame().minY(), 39);
    EXPECT_TRUE(home->myFlightCell->viewWithTag(MyFlightsCell::HomeHiddenTag)->isHidden());
    EXPECT_TRUE(home->addMyFlightView->isHidden());
    EXPECT_FALSE(home->myFlightDetailButton->isHidden());

    // The refresh at appearance: one request per flight, each report moving the next refresh.
    EXPECT_EQ(perFlightRequests(), 2u);
    // Two reports came in, yet one refresh is scheduled, since a report replaces the refresh that
    // was waiting instead of adding its own.
    EXPECT_EQ(home->scheduledRefreshCount(), 1u);
    EXPECT_TRUE(home->mWaitRefresh->isAnimating());
    // The spinner gives way to the refresh button after this delay, even though the replies are
    // already in.
    clock.advance(HomeViewController::ShowRefreshDelay);
    EXPECT_FALSE(home->mWaitRefresh->isAnimating());
    EXPECT_FALSE(home->myflightRefreshButton->isHidden());

    // One interval later the loop asks once more for both flights: 2 + 2 = 4 requests, with a
    // single refresh waiting again. A doubled loop would ask for more.
    clock.advance(HomeViewController::RefreshInterval);
    settle();
    EXPECT_EQ(perFlightRequests(), 4u);
    EXPECT_EQ(home->scheduledRefreshCount(), 1u);
}

// The flight is still shown when the home opens and finishes only through the report that the
// refresh brings, so the row has to be taken away again.
TEST_F(HomeTest, ARefreshThatFinishesTheLastFlightBringsBackTheInvitation)
{
    serve(clock.now(), {feedFlight("SK4021", "D", homeTime(12, 16, 10), "C")});
    track("SK4021", homeTime(12, 16, 10));
    open();
    EXPECT_EQ(perFlightRequests(), 1u);
    // The cell exists here, unlike in a home that had no flight from the start; it is hidden, not
    // removed.
    ASSERT_TRUE(home->myFlightCell);
    EXPECT_TRUE(home->myFlightCell->isHidden());
    EXPECT_TRUE(home->myFlightDetailButton->isHidden());
    EXPECT_FALSE(home->addMyFlightView->isHidden());
    EXPECT_EQ(home->myFlightTitleLabel->text(), "My flights");
    // With no flight left, the end of the delay must not bring the refresh button back.
    clock.advance(HomeViewController::ShowRefreshDelay);
    EXPECT_TRUE(home->myflightRefreshButton->isHidden());
}

// The home finds the wait manager through the application's launch handler, so the handler is set
// before the home opens.
TEST_F(HomeTest, ABoardingDepartureRestartsTheBoardingWaitIn120Seconds)
{
    auto owner = std::make_shared<WaitOwner>();
    ui::Application::shared().setDelegate(owner);
    serve(clock.now(), {feedFlight("SK4021", "D", homeTime(12, 16, 11), "B")});
    track("SK4021", homeTime(12, 16, 11));
    open();
    EXPECT_FALSE(owner->manager.boardingRequest());
    // 119 s and then 119 + 2 = 121 s lie on either side of the 120 s wait, so the request must
    // appear between them.
    clock.advance(119);
    EXPECT_FALSE(owner->manager.boardingRequest());
    clock.advance(2);
    EXPECT_TRUE(owner->manager.boardingRequest());
    // The wait is cancelled and the handler taken out of the shared application, which outlives
    // the test, so later tests don't meet either.
    owner->manager.cancel();
    ui::Application::shared().setDelegate(nullptr);
}

// Counts the requests of one flight through a pause and two ways of resuming; the count goes 1, 1,
// 2, 3.
TEST_F(HomeTest, TheRefreshLoopPausesWhileTheBoardShowsAndLeavingItOrWakingRefreshes)
{
    serve(clock.now(), {feedFlight("SK4021", "D", homeTime(12, 16, 14))});
    track("SK4021", homeTime(12, 16, 14));
    open();
    ASSERT_EQ(perFlightRequests(), 1u);
    ASSERT_EQ(home->scheduledRefreshCount(), 1u);

    home->addFlightClick();
    finishSlide();
    ASSERT_TRUE(dynamic_cast<FlightsViewController*>(home->presentedViewContoller().get()));
    // With the board up nothing is scheduled, so three whole intervals pass without a request.
    EXPECT_EQ(home->scheduledRefreshCount(), 0u);
    clock.advance(3 * HomeViewController::RefreshInterval);
    EXPECT_EQ(perFlightRequests(), 1u);

    closeChild();
    settle();
    EXPECT_EQ(perFlightRequests(), 2u);
    EXPECT_EQ(home->scheduledRefreshCount(), 1u);

    // Back from sleep: a refresh at once in place of the scheduled one.
    foundation::NotificationCenter::defaultCenter().post("AwakeNotification");
    settle();
    EXPECT_EQ(perFlightRequests(), 3u);
    // Still one: waking drops the refresh that was scheduled instead of leaving a second loop
    // beside the new one.
    EXPECT_EQ(home->scheduledRefreshCount(), 1u);
}

// Notices and values are given to the home directly, so no weather or queue service takes part.
TEST_F(HomeTest, TheWeatherAndQueueBoxesShowTheirValuesOrNothing)
{
    open();
    struct Weather {
        std::optional<WeatherItem> item;
        std::optional<std::string> shown; // nullopt: temperature hidden
        std::string symbol;
    };
    // A notice without an item hides the temperature and leaves the symbol as it was.
    const Weather weathers[] = {
        {WeatherItem(std::nullopt, ""), std::nullopt, ""},
        {WeatherItem(-3.6, "http://127.0.0.1:1/sun.png"), "-4°C", "http://127.0.0.1:1/sun.png"},
        {std::nullopt, std::nullopt, "http://127.0.0.1:1/sun.png"},
    };
    // The cases share one home and must run in this order: the third expects the symbol that the
    // second left. The temperature is rounded to whole degrees, so -3.6 reads "-4°C".
    for (const Weather& w : weathers) {
        foundation::Dictionary info;
        // Without an item the notice still goes out, with an empty dictionary.
        if (w.item)
            info[WeatherManager::WeatherItemKey] = w.item->dictionaryValue();
        foundation::NotificationCenter::defaultCenter().post(WeatherManager::notificationForAirport("qxa"), nullptr, info);
        EXPECT_EQ(home->temperatureLabel->isHidden(), !w.shown);
        if (w.shown) {
            EXPECT_EQ(home->temperatureLabel->text(), *w.shown);
        }
        EXPECT_EQ(home->weatherIcon->urlOfImage(), w.symbol);
    }

    struct Queue {
        std::optional<std::string> value;
        std::string shown;
    };
    // An empty value and no value both read "Queue -". Naming the type in the first element lets
    // the compiler work out the list's type for the others.
    for (const Queue& q : {Queue{"12 min", "Queue 12 min"}, {"", "Queue -"}, {std::nullopt, "Queue -"}}) {
        home->setWaitingTimeUpdate(q.value);
        const auto& text = home->waitTimeValueLabel->attributedText();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->string(), q.shown);
        // The last character belongs to the value and the first to the word "Queue", so these two
        // show the split of colours even when the value is just "-".
        EXPECT_EQ(text->attributesAtIndex(q.shown.size() - 1).foregroundColor, CustomColor::mintColor());
        EXPECT_EQ(text->attributesAtIndex(0).foregroundColor, ui::Color::whiteColor());
    }
}

// Alerts follow the unread messages and the badge the messages in force, so the two part ways from
// the second fetch on.
TEST_F(HomeTest, EachUnreadMessageAlertsOnceAndTheBadgeCountsEveryActualOne)
{
    auto& lists = standin.server().service<standin::AirportListService>();
    lists.setReply("statusmessage", newsList({"Roadworks", "Lounge", "Parking"}));
    open();
    // Becoming active starts the status request, and the request is gone once its reply is
    // handled. The idle run after it lets the alerts come up before the caller counts them.
    const auto fetch = [&] {
        home->applicationDidBecomeActive();
        ASSERT_TRUE(home->pendingStatusRequest());
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !home->pendingStatusRequest(); }));
        driver->runUntilIdle();
    };
    fetch();
    auto alerts = ui::AlertView::pendingAlerts();
    // An assertion, not an expectation, because the lines below index into the list.
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0]->title(), "Roadworks");
    EXPECT_EQ(alerts[0]->message(), "About Roadworks");
    EXPECT_EQ(alerts[0]->numberOfButtons(), 1);
    EXPECT_EQ(home->menuItemWithTag(9)->badgeLabel->text(), "3");
    dismissAlerts();

    // The same three messages come again: none alerts a second time, but the badge count stays at
    // 3.
    fetch();
    EXPECT_TRUE(ui::AlertView::pendingAlerts().empty());
    EXPECT_EQ(home->newMessagesCount(), 3);

    // A refused login keeps the messages; the next activation asks again.
    standin.server().faults().set(standin::AirportListService::path("statusmessage", "en"), {.refusedLogin = true});
    fetch();
    EXPECT_EQ(storage.actualMessages().size(), 3u);
    EXPECT_EQ(home->newMessagesCount(), 3);
}

// The fade has several triggers, and the test goes through three of them to see that only the
// first has an effect.
TEST_F(HomeTest, TheBubbleFadesOnceOnTheFirstTouchAndNeverComesBack)
{
    trackedtest::LogCapture log;
    open();
    EXPECT_FALSE(home->bubbleView->isHidden());
    EXPECT_EQ(home->bubbleLabel->text(), "Tip: drag a screen's top bar down to close it");
    EXPECT_FALSE(home->bubbleView->isUserInteractionEnabled());

    ASSERT_TRUE(driver->tap(*home->titleLabel()));
    EXPECT_TRUE(home->isBubbleAnimating());
    // The choice is stored as the fade begins, not when it ends, so it holds even if the program
    // stops halfway.
    EXPECT_TRUE(foundation::UserDefaults::standard().boolForKey(HomeViewController::HomeBubbleInfoHiddenKey));
    clock.advance(HomeViewController::BubbleFadeDuration);
    EXPECT_TRUE(home->bubbleView->isHidden());
    // The bubble is already gone, so neither this touch nor the child's arrival may start another
    // fade. The single line in the log proves it.
    home->myflightRefreshButton->sendActionsForControlEvents(ui::ControlEventTouchDown);
    tapTile(2); // a child's arrival hides it too
    const auto lines = log.all();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("BUBBLE HIDDEN :]") != std::string::npos; }),
              1);

    open(); // a later start
    EXPECT_TRUE(home->bubbleView->isHidden());
}

// Goes the whole way through the two screens: board, row, dialog, stored flight, and back to the
// home without a close by hand.
TEST_F(HomeTest, AddingAFlightOnTheBoardClosesItAndTheHomeShowsAndRefreshesIt)
{
    serve(clock.now(), {feedFlight("DY100", "D", homeTime(12, 16, 13, 30))});
    open();
    tapTile(1);
    finishSlide();
    auto* board = dynamic_cast<FlightsViewController*>(home->presentedViewContoller().get());
    ASSERT_TRUE(board);
    // The loading sign hides when the feed has been taken in; the row can't be chosen before that.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return board->mLoading->isHidden(); }));
    driver->runUntilIdle();
    ASSERT_EQ(board->filteredData().size(), 1u);
    board->didSelectRowAtIndexPath(*board->mTable, ui::IndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(driver->tapText("Add to My flights"));
    finishSlide();

    EXPECT_FALSE(home->presentedViewContoller());
    ASSERT_TRUE(home->myFlightCell);
    EXPECT_FALSE(home->myFlightCell->isHidden());
    EXPECT_EQ(home->myFlightCell->myFlight()->flight_id(), "DY100");
    // Coming back to the home refreshes the new flight: the one request counted is the first,
    // since nothing was tracked at the start.
    settle();
    EXPECT_EQ(perFlightRequests(), 1u);
    EXPECT_EQ(home->myFlightTitleLabel->text(), "My flights (1)");
}

// The home opens before any airport names are stored, so the row has to fall back on the code and
// be updated in place later.
TEST_F(HomeTest, TheRowShowsTheAirportNameOnceTheNamesAreStored)
{
    auto departure = feedFlight("SK4021", "D", homeTime(12, 16, 14));
    departure.airport = "BGO";
    serve(clock.now(), {departure});
    track("SK4021", homeTime(12, 16, 14));
    open();
    ASSERT_TRUE(home->myFlightCell);
    EXPECT_EQ(labelText(*home->myFlightCell, MyFlightsCell::DepartureAirportTag), "BGO");

    LoadAirportsOperation::loadAirports();
    // Finds the label anew at each call, so it also sees a change made by rebuilding the row.
    const auto name = [&] { return labelText(*home->myFlightCell, MyFlightsCell::DepartureAirportTag); };
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return name() != "BGO"; }));
    // The wait above ends at any change of text; this line makes sure the new text is the stored
    // name. A missing name would compare as unequal.
    EXPECT_EQ(name(), storage.getAirportNameByAbbr("BGO"));
}

} // namespace
