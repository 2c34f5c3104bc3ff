/*
 * Checks the entry screen for flights further ahead, first through its two text functions and then
 * by driving the real screen. The fixture opens the screen in a window, types and taps through the
 * test driver, and reads the outcome from the visible alert, the store of tracked flights and the
 * user defaults. Alerts and the remembered direction outlive a single screen, so the tests dismiss
 * alerts between steps and reopen the screen to see what was kept. The last test reaches the same
 * screen from the board's button.
 */
#include "flights/FutureFlightsViewController.h"

#include "core/StorageManager.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "tests/flights/FlightsViewControllerTestSupport.h"
#include "tests/flights/TrackedFlightsTestSupport.h"
#include "tests/support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

using foundation::localizedString;
using trackedtest::homeTime;

// Built in the device's zone, so the expected day does not depend on where the tests run. The
// result is dereferenced unchecked, so pass only days that exist in the calendar.
foundation::Date deviceDay(int year, int month, int day, int hour = 12)
{
    return *foundation::Calendar::gregorian(foundation::TimeZone::device()).date({year, month, day, hour, 0, 0});
}

TEST(FutureFlightNumber, BlanksGoLettersRiseAndOnlyTheFlightPatternPasses)
{
    // An empty optional means the text is refused, as for empty input. Blanks go wherever they
    // stand, so " d8 7 " becomes D87, but a hyphen is not dropped and makes SK-123 fail.
    const struct {
        const char* typed;
        std::optional<std::string> stored;
    } cases[] = {
        {"sk 123", "SK123"},
        {" d8 7 ", "D87"},
        {"1234", "1234"},       // two digits for the carrier, then two
        {"ABC1234", "ABC1234"}, // the longest
        {"SK-123", std::nullopt},
        {"ABCD1", std::nullopt},
        {"ABC12345", std::nullopt}, // eight characters
        {"SK", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FutureFlightsViewController::flightNumberFromText(c.typed), c.stored) << c.typed;
}

TEST(FutureFlightDate, TheFieldShowsTheDaysCalendarYear)
{
    FutureFlightsViewController screen;
    // 31 December 2025 lies in the first week of 2026: the week-based year would say 26.
    EXPECT_EQ(screen.stringFromChosenDate(deviceDay(2025, 12, 31)), "31 Dec 25");
    // The day is padded to two digits.
    EXPECT_EQ(screen.stringFromChosenDate(deviceDay(2026, 3, 5)), "05 Mar 26");
    // Midnight is the first moment of the new day: formatted in a zone further west it would read
    // 31 Dec 25.
    EXPECT_EQ(screen.stringFromChosenDate(deviceDay(2026, 1, 1, 0)), "01 Jan 26");
}

class FutureFlightsTest : public trackedtest::TrackedFlightsTest, public testsupport::ScreenHarness {
protected:
    std::shared_ptr<FutureFlightsViewController> screen;

    // A failed assertion can leave an alert up, and the visible alert is shared by the process, so
    // it is cleared here for the next test.
    ~FutureFlightsTest() override { dismissAlerts(); }

    void open()
    {
        screen = std::make_shared<FutureFlightsViewController>();
        show(screen);
    }

    // Both the window and the fixture must let go, so that the next open() builds a new screen
    // that has to read its direction from the user defaults.
    void close()
    {
        window->setRootViewController(nullptr);
        screen.reset();
    }

    // Types the number into the field and taps the add button; returns the alert that came up.
    ui::AlertView* add(const std::string& typed)
    {
        // The screen keeps its fields after adding a flight, so a second call would otherwise type
        // behind the earlier number.
        screen->flightNumberTextField->setText("");
        EXPECT_TRUE(driver.tap(*screen->flightNumberTextField));
        EXPECT_TRUE(driver.type(typed));
        EXPECT_TRUE(driver.tap(*screen->view()->viewWithTag(FutureFlightsViewController::AddButtonTag)));
        // Null when no alert came up, which is why callers assert on it. Read its texts before
        // dismissing it.
        return ui::AlertView::visibleAlert();
    }

    static void dismissAlerts()
    {
        // Repeats until none is visible, which also clears an alert that appears once the one
        // above it has gone.
        while (auto* alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
    }

    std::vector<MyFlightRef> stored()
    {
        return StorageManager::sharedStorageManager().getAllMyFlights().value_or(std::vector<MyFlightRef>{});
    }

    static std::optional<bool> lastDirection()
    {
        // Three outcomes: empty when nothing was ever written, true for flights from QXA, false
        // for flights to it.
        auto value = foundation::UserDefaults::standard().objectForKey(kLastDirectionSelectionKey);
        return value.isNull() ? std::nullopt : std::optional<bool>(value.boolValue());
    }
};

TEST_F(FutureFlightsTest, AddingWithoutADateTracksTheFlightForNowAndStaysOpen)
{
    open();
    EXPECT_EQ(screen->titleLabel()->text(), "ADD FLIGHT");
    EXPECT_TRUE(screen->fromSelectionView->highlight()) << "a fresh installation starts from QXA";
    EXPECT_FALSE(screen->toSelectionView->highlight());
    EXPECT_EQ(screen->dateTextField->placeholder(), localizedString("future.flights.date"));
    EXPECT_EQ(screen->datePicker->minimumDate(), clock.now());

    ui::AlertView* alert = add("sk 123");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), localizedString("future.flights.added.msg"));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), localizedString("ok"));
    dismissAlerts();

    auto flights = stored();
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0]->flight_id(), "SK123");
    EXPECT_EQ(flights[0]->arr_dep(), "D");
    EXPECT_EQ(flights[0]->flight_date(), "20261216");
    // No airport is known for a flight typed in by hand, so the field holds a fixed marker
    // instead.
    EXPECT_EQ(flights[0]->airport(), MyFlight::FutureFlightAirport);
    // With no day picked, the current moment becomes the date, and the stored 20261216 and the
    // field's text follow from it.
    EXPECT_EQ(screen->date(), clock.now());
    EXPECT_EQ(screen->dateTextField->text(), "16 Dec 26");
    EXPECT_EQ(screen->flightNumberTextField->text(), "sk 123") << "the fields stay for the next flight";
    EXPECT_EQ(window->rootViewController(), screen);
}

TEST_F(FutureFlightsTest, AWrongNumberOrTheSameFlightOnTheSameDayChangesNothing)
{
    open();
    ui::AlertView* alert = add("SK-123");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), localizedString("wrong.flight.no"));
    EXPECT_EQ(alert->message(), localizedString("wrong.flight.no.msg"));
    dismissAlerts();
    EXPECT_TRUE(stored().empty());
    EXPECT_FALSE(screen->date()) << "a refused number leaves the date alone";

    // The same flight in the morning and late at night of one day is one flight.
    screen->datePicker->setDate(homeTime(12, 20, 8));
    // Called by hand in place of the user's turn of the picker, so that the screen takes over the
    // new date.
    screen->dateChanged();
    EXPECT_EQ(screen->dateTextField->text(), "20 Dec 26");
    ASSERT_TRUE(add("NX100"));
    dismissAlerts();
    screen->datePicker->setDate(homeTime(12, 20, 23, 30));
    screen->dateChanged();
    // Both the spelling and the hour differ from the first entry, yet both reduce to NX100 on 20
    // December.
    alert = add("nx 100");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), localizedString("future.flights.title"));
    EXPECT_EQ(alert->message(), localizedString("future.flights.double.msg"));
    dismissAlerts();
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(FutureFlightsTest, TheChosenDirectionIsRememberedAndTappingTheChosenOneWritesNothing)
{
    open();
    ASSERT_TRUE(driver.tap(*screen->fromSelectionView));
    EXPECT_FALSE(lastDirection()) << "the chosen option does not react";

    ASSERT_TRUE(driver.tap(*screen->toSelectionView));
    EXPECT_TRUE(screen->toSelectionView->highlight());
    EXPECT_FALSE(screen->fromSelectionView->highlight());
    EXPECT_TRUE(screen->fromSelectionView->highlightImageView->isHidden());
    // An empty optional does not equal false, so this also shows that a value was written.
    EXPECT_EQ(lastDirection(), false);

    close();
    open();
    EXPECT_TRUE(screen->toSelectionView->highlight());
    EXPECT_FALSE(screen->fromSelectionView->highlight());
    ASSERT_TRUE(add("WF 42"));
    dismissAlerts();
    ASSERT_EQ(stored().size(), 1u);
    // The reopened screen stores an arrival without a tap on the direction, so the remembered
    // choice is used and not just displayed.
    EXPECT_EQ(stored()[0]->arr_dep(), "A");

    ASSERT_TRUE(driver.tap(*screen->fromSelectionView));
    EXPECT_EQ(lastDirection(), true);
}

TEST_F(FutureFlightsTest, TheDatePanelRisesAndFallsWithTheNumberFieldsEditing)
{
    open();
    const double bottom = screen->view()->bounds().height();
    // A top edge at the view's height puts the panel just below the visible area.
    EXPECT_EQ(screen->dateView->frame().y(), bottom);
    // The field itself takes no touches: the tap goes to the opener laid over it.
    driver.tap(screen->dateTextField->convertPointToWindow({20, 10}));
    // Gives the slide time to finish, since the frame is compared with its final place.
    driver.advance(0.5);
    EXPECT_EQ(screen->dateView->frame().y(), bottom - FutureFlightsViewController::DateViewHeight);
    ASSERT_TRUE(driver.tap(*screen->flightNumberTextField));
    driver.advance(0.5);
    EXPECT_EQ(screen->dateView->frame().y(), bottom);
}

class BoardFutureFlightsTest : public boardtest::BoardTest {};

TEST_F(BoardFutureFlightsTest, TheBoardsButtonPresentsTheEntryWhichClosesAgain)
{
    open(boardtest::homeTime(16, 10, 30));
    board->futureFlightsClick();
    driver->runUntilIdle();
    // The cast gives null if the board presents nothing or another screen.
    auto* entry = dynamic_cast<FutureFlightsViewController*>(board->presentedViewController());
    ASSERT_TRUE(entry);
    entry->closeClick();
    // The entry leaves the board only once its closing has run.
    driver->advance(1);
    EXPECT_EQ(board->presentedViewController(), nullptr);
}

} // namespace
