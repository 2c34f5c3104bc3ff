// The tablet future-flight panel: an added flight is stored, told to the opener and closes the
// panel; a wrong number or a duplicate goes to the opener as an alert and the panel stays; the
// switch gives the direction; the date area opens and closes; a touch outside closes it once.

#include "flights/iPadFutureFlightsViewController.h"

#include "core/StorageManager.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/flights/TrackedFlightsTestSupport.h"
#include "tests/support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

using foundation::localizedString;
using trackedtest::homeTime;

// The tablet flight screen as the panel sees it: it opens the panel over itself, records what the
// panel tells it and lets go of the controller when the panel closes.
struct Opener : ui::ViewController, iPadFutureFlightsDelegate {
    // Reset when the panel reports its closing, so an empty pointer is how a test knows the panel
    // has gone.
    std::shared_ptr<iPadFutureFlightsViewController> controller;
    // One string for each message in order of arrival, so a single comparison checks the order,
    // the count and the texts together.
    std::vector<std::string> calls;

    // The panel's view is laid over the opener's own view instead of being presented. The delegate
    // is set before the view is first asked for, and the alpha is raised here by the opener.
    void open()
    {
        controller = std::make_shared<iPadFutureFlightsViewController>("iPadFutureFlightsView");
        controller->setDelegate(this);
        view()->addSubview(controller->view());
        controller->view()->setAlpha(1);
    }
    // Goes through `controller`, so it has to arrive before the closing message, which empties
    // that pointer.
    void futureFlightAddedInView(iPadFutureFlightsView* panel) override
    {
        calls.push_back(panel == controller->viewFutureFlights.get() ? "added" : "added by another panel");
    }
    void futureFlightView(iPadFutureFlightsView*, const std::string& title, const std::string& message) override
    {
        calls.push_back("alert: " + title + " / " + message);
    }
    // The comparison has to come before the reset. The reset gives up the opener's hold on the
    // controller while that controller is still in its own call.
    void futureFlightViewClosing(iPadFutureFlightsViewController* closing) override
    {
        calls.push_back(closing == controller.get() ? "closing" : "closing another");
        controller.reset();
    }
};

class iPadFutureFlightsTest : public trackedtest::TrackedFlightsTest, public testsupport::ScreenHarness {
protected:
    std::shared_ptr<ui::ApplicationDelegate> handler = std::make_shared<ui::ApplicationDelegate>();
    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
    // A second hold on the view, so the tests can still read its fields after the controller has
    // been let go.
    std::shared_ptr<iPadFutureFlightsView> panel;

    // The window and the launch handler are in place before the opener is shown, and the panel
    // opens over a root view that is already there. The second that passes at the end lets the
    // opening settle before a test touches anything.
    iPadFutureFlightsTest()
        : ScreenHarness(testsupport::Device::Tablet)
    {
        handler->setWindow(window);
        ui::Application::shared().setDelegate(handler);
        show(opener, Wait::None);
        opener->open();
        panel = opener->controller->viewFutureFlights;
        driver.advance(1);
    }
    // The application object is shared by the whole process, so the handler is taken out again,
    // after the screens have left the window.
    ~iPadFutureFlightsTest() override
    {
        window->setRootViewController(nullptr);
        ui::Application::shared().setDelegate(nullptr);
    }

    // The field is emptied first because one test adds several times through the same field. The
    // tap gives it the focus that the typing needs, and typing "" leaves it empty.
    void add(const std::string& typed)
    {
        panel->editNumber->setText("");
        EXPECT_TRUE(driver.tap(*panel->editNumber));
        EXPECT_TRUE(driver.type(typed));
        EXPECT_TRUE(driver.tap(*panel->buttonAdd));
    }
    // An answer without a value counts as no flights.
    std::vector<MyFlightRef> stored()
    {
        return StorageManager::sharedStorageManager().getAllMyFlights().value_or(std::vector<MyFlightRef>{});
    }
    // Builds the same string that `futureFlightView` records, from the text keys, so the
    // expectation holds in whatever language the texts come.
    std::string alert(const char* title, const char* message)
    {
        return "alert: " + localizedString(title) + " / " + localizedString(message);
    }
};

TEST_F(iPadFutureFlightsTest, TheOpenPanelLiesOnTheRootViewWithItsTextsAndTheFromSideChosen)
{
    EXPECT_EQ(panel->superview(), opener->view().get());
    EXPECT_EQ(panel->alpha(), 1);
    EXPECT_TRUE(panel->backgroundColor().isClear());
    EXPECT_EQ(panel->labelTitle->text(), localizedString("future.flights.title"));
    EXPECT_EQ(panel->labelCaption->text(), localizedString("future.flights.description"));
    EXPECT_EQ(panel->editNumber->placeholder(), localizedString("future.flights.flightnumber"));
    EXPECT_EQ(panel->editDate->placeholder(), localizedString("future.flights.date"));
    EXPECT_EQ(panel->buttonAdd->currentTitle(), localizedString("future.flights.add"));
    EXPECT_EQ(panel->buttonDone->currentTitle(), "DONE");
    // The constructor let a second pass after opening, so the minimum has to be the time of
    // opening and not the time of this check.
    EXPECT_EQ(panel->datePicker->minimumDate(), homeTime(12, 16, 10, 30)) << "the moment it opened";
    ASSERT_TRUE(panel->switchDestination);
    EXPECT_EQ(panel->switchDestination->selected(), 0);
    EXPECT_EQ(panel->switchDestination->buttons()[1]->currentTitle(),
              localizedString("future.flights.toQxa"));
    EXPECT_FALSE(panel->isDatePickerShown());
}

TEST_F(iPadFutureFlightsTest, AnAddedFlightIsStoredForNowToldToTheOpenerAndThePanelCloses)
{
    // Button 1 is the "to" side, which is stored below as "A".
    ASSERT_TRUE(driver.tap(*panel->switchDestination->buttons()[1]));
    // The space is dropped and the letters are raised: "sk 123" is stored as "SK123".
    add("sk 123");
    EXPECT_EQ(opener->calls, (std::vector<std::string>{"added"}));
    // No date was picked, so adding filled in the current day, 16 December 2026, which the store
    // keeps as "20261216".
    EXPECT_EQ(panel->editDate->text(), "16 Dec 26");

    auto flights = stored();
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0]->flight_id(), "SK123");
    EXPECT_EQ(flights[0]->arr_dep(), "A");
    EXPECT_EQ(flights[0]->flight_date(), "20261216");

    // The fade is still running at 0.2 seconds and over by 0.7, so "added" comes at once and
    // "closing" only after it.
    driver.advance(0.2);
    EXPECT_TRUE(opener->controller) << "the panel fades out first";
    driver.advance(0.5);
    EXPECT_EQ(opener->calls, (std::vector<std::string>{"added", "closing"}));
    EXPECT_FALSE(opener->controller);
    EXPECT_EQ(panel->superview(), nullptr);
}

TEST_F(iPadFutureFlightsTest, AWrongNumberOrADuplicateGoesToTheOpenerAndThePanelStays)
{
    ASSERT_TRUE(trackedtest::track("NX100", homeTime(12, 20, 8)));
    // 23:30 against the tracked 08:00: the two differ in time but share the day, which is what
    // makes the last add a duplicate.
    panel->datePicker->setDate(homeTime(12, 20, 23, 30));
    // Sent by hand, as a user's turn of the wheel would send it, so that the panel takes over the
    // new date.
    panel->datePicker->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_EQ(panel->editDate->text(), "20 Dec 26");

    add("");
    // A hyphen makes the number wrong, while the space in "nx 100" is accepted.
    add("SK-123");
    add("nx 100"); // the same number, day and direction, later in the day
    // Longer than the 0.7 seconds in which an added flight closes the panel, so a close begun by
    // mistake would show in the calls.
    driver.advance(1);
    EXPECT_EQ(opener->calls, (std::vector<std::string>{alert("wrong.flight.no", "wrong.flight.no.msg"),
                                                       alert("wrong.flight.no", "wrong.flight.no.msg"),
                                                       alert("future.flights.title", "future.flights.double.msg")}));
    // The one flight is the NX100 tracked at the start.
    EXPECT_EQ(stored().size(), 1u);
    ASSERT_TRUE(opener->controller);
    EXPECT_EQ(panel->alpha(), 1);
}

TEST_F(iPadFutureFlightsTest, TheDateAreaOpensFromTheDateFieldAndClosesOnDoneOrNumberEditing)
{
    ASSERT_TRUE(driver.tap(panel->editDate->convertPointToWindow({20, 10})));
    EXPECT_TRUE(panel->isDatePickerShown());
    // Opening the date area must not leave the number field with the focus.
    EXPECT_FALSE(panel->editNumber->isFirstResponder());
    panel->showDatePicker(true); // already as wished
    EXPECT_TRUE(panel->isDatePickerShown());

    ASSERT_TRUE(driver.tap(*panel->buttonDone));
    EXPECT_FALSE(panel->isDatePickerShown());

    ASSERT_TRUE(driver.tap(panel->editDate->convertPointToWindow({20, 10})));
    ASSERT_TRUE(panel->isDatePickerShown());
    ASSERT_TRUE(driver.tap(*panel->editNumber));
    EXPECT_FALSE(panel->isDatePickerShown());
    EXPECT_TRUE(opener->calls.empty());
}

TEST_F(iPadFutureFlightsTest, ATouchOutsideTheBoxClosesThePanelOnce)
{
    // Both touches go to the same window point with no time advanced between them, so the second
    // comes before the fade has been given time to end. It must not start another close.
    driver.tap(ui::Point{20, 1000});
    driver.tap(ui::Point{20, 1000});
    driver.advance(1);
    EXPECT_EQ(opener->calls, (std::vector<std::string>{"closing"}));
    EXPECT_FALSE(opener->controller);
    EXPECT_TRUE(stored().empty());
}

} // namespace
