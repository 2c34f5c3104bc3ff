#include "FlightsViewControllerTestSupport.h"

#include "flights/BoardWindow.h"
#include "platform/foundation/NotificationCenter.h"

using namespace boardtest;
using Windows = std::vector<std::pair<int, int>>;

TEST(FlightsBoardWindows, HourWindowsAndPagingRule)
{
    struct Case {
        int day, hour, start, end;
        bool pages;
    };
    // (start, end) as the board asks; whether a short list may ask for the next window.
    const Case cases[] = {
        {0, 10, 1, 15, false},  // today at 10:30
        {0, 23, 1, 2, true},    // today after 23:00
        {0, 23, 23, 24, true},  //   ... later pages
        {0, 23, 24, 25, false}, //   ... the last one
        {1, 10, 15, 39, false}, // tomorrow at 10:30
        {2, 23, 26, 50, false}, // the day after at 23:xx
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoardWindow::timeTo(c.day, c.hour, c.start), c.end) << c.day << " " << c.hour;
        EXPECT_EQ(BoardWindow::pagingAllowed(c.hour, c.start, c.end), c.pages) << c.day << " " << c.hour;
    }
    // Yesterday at 15:xx: the day-change window may page, but the page (-14, 10) lies after the day.
    EXPECT_TRUE(BoardWindow::pagingAllowed(15, 33, -14));
    auto at1530 = homeTime(16, 15, 30);
    EXPECT_TRUE(FlightsViewController::windowHoldsDay(33, 0, -1, at1530));
    EXPECT_FALSE(FlightsViewController::windowHoldsDay(-14, 10, -1, at1530));
    EXPECT_FALSE(FlightsViewController::windowHoldsDay(-23, 1, -1, at1530)) << "the direction switch's window";
    EXPECT_TRUE(FlightsViewController::windowHoldsDay(15, 39, 1, homeTime(16, 10, 30)));
}

TEST(FlightsBoardWindows, YesterdayIsTheCalendarDayBeforeOnBothClockChangeNights)
{
    // 29 March 2026 has 23 hours: at 00:30 the next day, 24 hours back is still Saturday.
    // 25 October 2026 has 25: at 23:30 that day, 24 hours back is still the same Sunday.
    const auto afterTheShortDay = homeTime(30, 0, 30, 3);
    const auto lateOnTheLongDay = homeTime(25, 23, 30, 10);
    struct Case {
        foundation::Date now;
        int fromTime, toTime;
        bool holdsYesterday;
        const char* window;
    };
    const Case cases[] = {
        {afterTheShortDay, 1, 0, true, "Sunday 29 March 23:30 to now"},
        {afterTheShortDay, 38, -36, false, "Saturday 28 March 09:30 to 11:30"},
        {lateOnTheLongDay, 1, 0, false, "Sunday 25 October 22:30 to now"},
        {lateOnTheLongDay, 26, -25, true, "Saturday 24 October 22:30 to 23:30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlightsViewController::windowHoldsDay(c.fromTime, c.toTime, -1, c.now), c.holdsYesterday) << c.window;
}

TEST_F(BoardTest, TodayAtHalfPastTenAsksOneWindowWhateverTheCount)
{
    auto now = homeTime(16, 10, 30);
    serve(now, {flight("SK100", "D", homeTime(16, 12)), flight("DY200", "D", homeTime(16, 14))});
    open(now);
    EXPECT_EQ(windows(), (Windows{{1, 15}}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"SK100", "DY200"}));
    EXPECT_FALSE(board->paging());
    EXPECT_EQ(board->currentDay(), 0);
}

TEST_F(BoardTest, LateEveningPagesHourByHourUntilTheWholeDay)
{
    auto now = homeTime(16, 23, 20);
    serve(now, {flight("SK100", "D", homeTime(16, 8)), flight("DY200", "D", homeTime(16, 20))});
    open(now);
    Windows expected;
    for (int from = 1; from <= 24; ++from)
        expected.emplace_back(from, from + 1);
    EXPECT_EQ(windows(), expected);
    EXPECT_FALSE(board->paging());
    EXPECT_EQ(rows(), (std::vector<std::string>{"SK100", "DY200"}));
}

TEST_F(BoardTest, TenFlightsAreShownAfterTheFirstLateWindow)
{
    auto now = homeTime(16, 23, 5);
    std::vector<standin::FeedFlight> flights;
    for (int i = 0; i < 10; ++i)
        flights.push_back(flight("WF" + std::to_string(10 + i), "D", homeTime(16, 23, 10 + 4 * i)));
    serve(now, flights);
    open(now);
    EXPECT_EQ(windows(), (Windows{{1, 2}}));
    EXPECT_EQ(rows().size(), 10u);
}

TEST_F(BoardTest, OtherDaysAndTheDirectionSwitchKeepTheirDaysFlights)
{
    auto now = homeTime(16, 15, 30);
    serve(homeTime(15, 12), {flight("SK1", "D", homeTime(15, 8)), flight("SK2", "D", homeTime(15, 18)),
                             flight("DY3", "A", homeTime(15, 9)), flight("DY4", "A", homeTime(15, 21))});
    serve(homeTime(17, 12), {flight("WF5", "D", homeTime(17, 6))});
    open(now);
    windows();

    board->updateContentWithSelectedDate(homeTime(17, 9));
    settle();
    EXPECT_EQ(windows(), (Windows{{10, 34}})) << "24 + 1 - 15 and 24 more";
    EXPECT_EQ(board->currentDay(), 1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"WF5"}));

    // Yesterday: the day-change window; at 15:xx its page (-14, 10) would hold none of the day and
    // empty it in the whole-day merge, so none follows.
    board->updateContentWithSelectedDate(homeTime(15, 9));
    settle();
    EXPECT_EQ(windows(), (Windows{{33, 0}}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"SK1", "SK2"}));

    // Arrivals on yesterday: the window a day change asks for, not (-23, 1), which lies after it.
    board->departuresClick();
    settle();
    EXPECT_EQ(windows(), (Windows{{33, 0}}));
    EXPECT_FALSE(board->isDepartures());
    EXPECT_EQ(rows(), (std::vector<std::string>{"DY3", "DY4"}));
    clock->advance(0.5); // the headers' cross-fade
    EXPECT_EQ(board->arrHeadersView->alpha(), 1);
    EXPECT_EQ(board->depHeadersView->alpha(), 0);

    // The same day again in the picker only closes it.
    board->flightViewDatePicker->setSelectedDate(homeTime(15, 20));
    board->flightViewDatePicker->closeTouched();
    driver->runUntilIdle();
    EXPECT_TRUE(windows().empty());
}

TEST_F(BoardTest, DirectionSwitchOnTodayAndTheScrollToNowOfTheNextAppearance)
{
    auto now = homeTime(16, 10, 30);
    std::vector<standin::FeedFlight> arrivals;
    for (int i = 0; i < 30; ++i)
        arrivals.push_back(flight("DY" + std::to_string(100 + i), "A", homeTime(16, 9, 30).addingTimeInterval(i * 600)));
    serve(now, arrivals);
    open(now);
    windows();
    board->departuresClick();
    settle();
    EXPECT_EQ(windows(), (Windows{{1, 15}}));
    EXPECT_EQ(rows().size(), 30u);
    EXPECT_FALSE(board->scrollToCurrentTime());
    EXPECT_EQ(board->getRowForCurrentDeparture(), 6) << "09:30 + 6 x 10 min is the first not before 10:30";

    // The next appearance keeps the direction and, once its window is in, shows the current time.
    board->fullReload();
    settle();
    EXPECT_EQ(windows(), (Windows{{1, 15}}));
    EXPECT_FALSE(board->isDepartures());
    EXPECT_NEAR(board->mTable->contentOffset().y, 6 * 48, 1);
}

TEST_F(BoardTest, WakeReloadsTheWindowOnTheSameDayAndTodayAfterMidnight)
{
    auto now = homeTime(16, 10, 30);
    open(now);
    board->updateContentWithSelectedDate(homeTime(17, 10));
    settle();
    windows();

    auto& center = foundation::NotificationCenter::defaultCenter();
    center.post("AwakeNotification");
    settle();
    EXPECT_EQ(windows(), (Windows{{15, 39}}));
    EXPECT_EQ(board->currentDay(), 1);

    clock->advance(22.5 * 3600); // 09:00 the next day
    center.post("AwakeNotification");
    settle();
    EXPECT_EQ(windows(), (Windows{{1, 16}}));
    EXPECT_EQ(board->currentDay(), 0);
    EXPECT_EQ(Utils::getSettings("FlightCurrentDate").stringValue(), "20261217");
}

TEST_F(BoardTest, DayOffsetCountsWholeDaysAcrossTheSpringClockChange)
{
    // 29 March 2026 has 23 hours: the 30th is still two days after the 28th.
    open(homeTime(28, 12, 0, 3));
    windows();
    board->updateContentWithSelectedDate(homeTime(30, 10, 0, 3));
    settle();
    EXPECT_EQ(board->currentDay(), 2);
    EXPECT_EQ(windows(), (Windows{{37, 61}}));
}
