#include "iPadFlightViewTestSupport.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"

using namespace tablettest;
using Windows = std::vector<std::pair<int, int>>;

namespace {

std::vector<standin::FeedFlight> departures(int count, foundation::Date first, double spacingMinutes = 10,
                                            const std::string& direction = "D")
{
    std::vector<standin::FeedFlight> flights;
    for (int i = 0; i < count; ++i)
        flights.push_back(flight("DY" + std::to_string(100 + i), direction, first.addingTimeInterval(i * spacingMinutes * 60)));
    return flights;
}

std::vector<std::string> titles(const iPadSwitch& which)
{
    std::vector<std::string> out;
    for (const auto& button : which.buttons())
        out.push_back(button->currentTitle());
    return out;
}

} // namespace

class TabletWindowsTest : public TabletBoardTest {};

// With the stand-in's fixture: the home zone comes from the configuration, which is read once.
TEST_F(TabletWindowsTest, BoardDaysAreCalendarDaysOfTheHomeZoneAcrossClockChanges)
{
    // 29 March 2026 has 23 hours, 25 October 2026 has 25.
    auto spring = homeTime(28, 23, 30, 3);
    EXPECT_EQ(Utils::homeDayStart(2, spring), homeTime(30, 0, 0, 3)) << "now + 2 x 86,400 s is already the 31st";
    EXPECT_EQ(Utils::homeDayStart(1, spring), homeTime(29, 0, 0, 3));
    EXPECT_EQ(Utils::homeDayStart(-1, homeTime(30, 0, 30, 3)), homeTime(29, 0, 0, 3));
    struct Case {
        foundation::Date from, to;
        int days;
    };
    const Case cases[] = {
        {homeTime(29, 12, 0, 3), homeTime(30, 0, 30, 3), 1}, // across the short day
        {homeTime(28, 23, 30, 3), homeTime(30, 23, 0, 3), 2},
        {homeTime(24, 23, 30, 10), homeTime(26, 0, 10, 10), 2}, // across the long day
        {homeTime(26, 0, 10, 10), homeTime(24, 23, 30, 10), -2},
        {homeTime(16, 0, 0), homeTime(16, 23, 59), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::differenceInDays(c.from, c.to), c.days) << c.from.timeIntervalSince1970();
}

TEST_F(TabletWindowsTest, FirstAppearanceAsksTodaysWindowAndPagesOnlyLateInTheEvening)
{
    struct Case {
        int hour, minute, count;
        Windows expected;
    };
    Windows late;
    for (int from = 1; from <= 24; ++from)
        late.emplace_back(from, from + 1);
    const Case cases[] = {
        {10, 30, 2, {{1, 15}}}, // 24 - 10 + 1: one window whatever the count
        {23, 20, 2, late},      // nine rows or fewer: hour windows up to the one starting at 24
        {23, 5, 10, {{1, 2}}},  // ten rows: no further window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        auto now = homeTime(16, c.hour, c.minute);
        serve(now, departures(c.count, homeTime(16, 22, 10), 5));
        open(now);
        EXPECT_EQ(windows(), c.expected);
        EXPECT_EQ(screen->start(), c.expected.back().first);
        EXPECT_EQ(rows().size(), std::size_t(c.count));
        EXPECT_EQ(screen->labelType->text(), "Departures");
        EXPECT_TRUE(screen->buttonRefresh->isEnabled());
    }
}

TEST_F(TabletWindowsTest, TomorrowThenTheDirectionAskTheirWindowsAndHeaders)
{
    auto now = homeTime(16, 10, 30);
    serve(homeTime(17, 12), {flight("SK1", "D", homeTime(17, 7)), flight("DY2", "A", homeTime(17, 9))});
    open(now);
    windows();
    EXPECT_EQ(titles(*screen->switchDay()), (std::vector<std::string>{"Today", "Tomorrow", "Friday"}));

    choose(screen->switchDay(), 1);
    EXPECT_EQ(windows(), (Windows{{15, 39}})) << "25 - 10 and 24 more";
    EXPECT_EQ(rows(), (std::vector<std::string>{"SK1"}));
    EXPECT_EQ(screen->searchBarView->placeholder(), "Search departures tomorrow");

    choose(screen->switchArivals(), 1);
    EXPECT_EQ(windows(), (Windows{{25, 49}})) << "a day's worth on from tomorrow";
    EXPECT_EQ(rows(), (std::vector<std::string>{"DY2"}));
    EXPECT_TRUE(screen->viewHeaderDepartures->isHidden());
    EXPECT_FALSE(screen->viewHeaderArrivals->isHidden());
    EXPECT_TRUE(screen->viewType->isHighlighted());
    EXPECT_EQ(screen->labelType->text(), "Arrivals");
    EXPECT_EQ(screen->searchBarView->placeholder(), "Search arrivals tomorrow");
}

TEST_F(TabletWindowsTest, ALoadWithinSixtySecondsReadsTheStoreAndNoneStartsWhileOneRuns)
{
    auto now = homeTime(16, 10, 30);
    serve(now, departures(12, homeTime(16, 11)));
    open(now);
    windows();

    // Within a minute: the stored day, no feed request.
    later(30);
    screen->refreshRoutes();
    settle();
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(rows().size(), 12u);

    // A load that takes its time: a reload meanwhile changes nothing.
    standin.server().faults().set(standin::FlightFeedService::Path, standin::Fault{.delayMs = 300});
    screen->buttonRefreshPressed();
    auto running = screen->operation();
    ASSERT_TRUE(running);
    EXPECT_FALSE(screen->buttonRefresh->isEnabled());
    screen->refreshRoutes();
    EXPECT_EQ(screen->operation(), running);
    settle();
    EXPECT_EQ(windows(), (Windows{{1, 15}}));

    // A minute on, the feed again.
    later(61);
    screen->refreshRoutes();
    settle();
    EXPECT_EQ(windows(), (Windows{{1, 15}}));
}

TEST_F(TabletWindowsTest, OfflineShowsTheNoDataLineAndTheStoredDayWithinTheMinute)
{
    auto now = homeTime(16, 10, 30);
    serve(now, departures(3, homeTime(16, 11)));
    open(now);
    windows();
    ASSERT_EQ(rows().size(), 3u);

    later(120);
    foundation::Reachability::setForcedOffline(true);
    screen->refreshRoutes();
    driver->runUntilIdle();
    EXPECT_TRUE(windows().empty());
    EXPECT_TRUE(screen->viewRoutes->isHidden());
    EXPECT_FALSE(screen->labelNoConnect->isHidden());
    EXPECT_EQ(screen->labelNoConnect->text(), foundation::localizedString("traffic.flights.no.feed"));
    EXPECT_GT(screen->labelNoConnect->frame().y(), screen->viewRoutes->frame().y() + screen->tableRoutes->frame().y());

    // The load time was stored: the next reload within the minute shows the stored day.
    screen->refreshRoutes();
    settle();
    EXPECT_FALSE(screen->viewRoutes->isHidden());
    EXPECT_TRUE(screen->labelNoConnect->isHidden());
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"DY100", "DY101", "DY102"}));
}

TEST_F(TabletWindowsTest, AFailedWindowAlertsAndKeepsWhatTheBoardShows)
{
    struct Case {
        const char* what;
        standin::Fault fault;
    };
    const Case cases[] = {{"server error", {.serverError = true}}, {"malformed reply", {.malformedBody = true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 23:50 on the 16th: ten flights, one window.
        auto now = homeTime(16, 23, 50);
        serve(now, departures(10, homeTime(16, 22, 55), 5));
        open(now);
        ASSERT_EQ(rows().size(), 10u);
        auto shown = shownRows();

        // After midnight the store's today is the 17th, with nothing in it: the failed window
        // leaves the 16th's rows on screen, and the rows a tap reaches are those.
        later(20 * 60);
        standin.server().faults().set(standin::FlightFeedService::Path, c.fault);
        screen->buttonRefreshPressed();
        settle();
        EXPECT_EQ(alertMessage(), "The flight information could not be loaded. Check your internet connection.");
        EXPECT_EQ(shownRows(), shown);
        EXPECT_EQ(rows(), shown);
        EXPECT_TRUE(screen->buttonRefresh->isEnabled());
        ASSERT_TRUE(driver->tapText("OK"));

        // A failure right after a switch: the switch emptied the board, and it stays empty.
        choose(screen->switchArivals(), 1);
        EXPECT_EQ(alertMessage(), "The flight information could not be loaded. Check your internet connection.");
        EXPECT_EQ(screen->tableRoutes->numberOfRowsInSection(0), 0);
        EXPECT_TRUE(rows().empty());
        ASSERT_TRUE(driver->tapText("OK"));
        standin.server().faults().clearAll();
    }
}

TEST_F(TabletWindowsTest, TodayScrollsToTheCurrentTimeOnAppearanceAndDirectionSwitchOnly)
{
    auto now = homeTime(16, 10, 30);
    auto arrivals = departures(30, homeTime(16, 9, 30), 10, "A");
    auto all = departures(30, homeTime(16, 9, 30));
    all.insert(all.end(), arrivals.begin(), arrivals.end());
    serve(now, all);
    open(now);
    const double sixthRow = 6 * iPadFlightCell::Height; // 09:30 + 6 x 10 min is the first not before 10:30
    later(1);
    EXPECT_NEAR(screen->tableRoutes->contentOffset().y, sixthRow, 1);

    // To tomorrow and back to today: no scroll.
    screen->tableRoutes->setContentOffset({0, 0});
    choose(screen->switchDay(), 1);
    choose(screen->switchDay(), 0);
    later(1);
    EXPECT_NEAR(screen->tableRoutes->contentOffset().y, 0, 1);
    EXPECT_FALSE(screen->scrollToTime());

    // The direction on today: to the current time again.
    choose(screen->switchArivals(), 1);
    later(1);
    EXPECT_NEAR(screen->tableRoutes->contentOffset().y, sixthRow, 1);
}

TEST_F(TabletWindowsTest, TheDaySwitchFollowsADayChangeOnlyOnRefreshOrWake)
{
    auto now = homeTime(16, 23, 50);
    serve(now, departures(10, homeTime(16, 22, 55), 5));
    open(now);
    ASSERT_EQ(titles(*screen->switchDay()), (std::vector<std::string>{"Today", "Tomorrow", "Friday"}));
    choose(screen->switchDay(), 1);

    // Past midnight the screen stays as it is through a reload of its own...
    later(30 * 60);
    screen->refreshRoutes();
    settle();
    EXPECT_EQ(titles(*screen->switchDay()).back(), "Friday");
    EXPECT_EQ(screen->switchDay()->selected(), 1);
    EXPECT_EQ(Utils::getSettings("FlightCurrentDate").stringValue(), "20261216");

    // ... until the refresh button: new titles, today chosen, the day stored.
    screen->buttonRefreshPressed();
    settle();
    EXPECT_EQ(titles(*screen->switchDay()), (std::vector<std::string>{"Today", "Tomorrow", "Saturday"}));
    EXPECT_EQ(screen->switchDay()->selected(), 0);
    EXPECT_EQ(screen->viewDayButtons->subviews().size(), 3u) << "the old switch's buttons are gone";
    EXPECT_EQ(Utils::getSettings("FlightCurrentDate").stringValue(), "20261217");

    // The wake notice a day later does the same and loads from the direction's first window.
    later(24 * 3600);
    windows();
    foundation::NotificationCenter::defaultCenter().post("AwakeNotification");
    settle();
    EXPECT_EQ(titles(*screen->switchDay()).back(), "Sunday");
    EXPECT_EQ(windows().front(), (std::pair{1, 25})) << "00:20: 24 - 0 + 1";
}

TEST_F(TabletWindowsTest, TheDayTitlesAndTheDaySwitchCountCalendarDaysAcrossTheShortDay)
{
    // Saturday 28 March 2026, 23:30: the day after tomorrow is Monday, though now + 48 h is Tuesday.
    auto now = homeTime(28, 23, 30, 3);
    serve(now, departures(10, homeTime(28, 22, 35, 3), 5));
    open(now);
    EXPECT_EQ(titles(*screen->switchDay()).back(), "Monday");
    choose(screen->switchDay(), 2);
    EXPECT_EQ(screen->searchBarView->placeholder(), "Search departures monday");

    // Monday morning after the 23-hour Sunday the switch made on Sunday is a day old, though
    // Sunday's midnight lies only 23 hours before Monday's.
    open(homeTime(30, 8, 0, 3));
    choose(screen->switchDay(), 1);
    Utils::setSettings("FlightCurrentDate", foundation::Value(std::string("20260329")));
    screen->buttonRefreshPressed();
    settle();
    EXPECT_EQ(screen->switchDay()->selected(), 0) << "a new switch";
    EXPECT_EQ(Utils::getSettings("FlightCurrentDate").stringValue(), "20260330");
}
