// The message lists (phone child screen and tablet popover) and their rows: what a row shows, the
// height its text gets, the no-data line, the usage event and the way back; and the alerts of
// unread messages.

#include "app/HomeViewController.h"
#include "app/MessageCell.h"
#include "app/MessagesViewController.h"
#include "app/QXAAppDelegate_iPad.h"
#include "app/iPadMessages.h"

#include "core/ScreenTopBar.h"
#include "core/StorageManager.h"
#include "core/TextAdditions.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using coretest::homeTime;

// A home screen stand-in that counts the closes it is asked for.
struct Home : MenuItemContainer {
    int dismissals = 0;
    void dismissController() override { ++dismissals; }
    void handleGesture(ui::PanGestureRecognizer&) override {}
};

// Drives the lists directly, without opening a home screen: each test adds messages to the store,
// hands them to a screen and reads back the text the driver finds.
class MessagesScreenTest : public ::testing::Test {
protected:
    void SetUp() override { uitest::pinFonts(); }

    // An absent start or end leaves its key out of the dictionary, and the row then reads "now" or
    // "until further notice". The publish time is the same for each message and lies before the
    // fixture's clock.
    NotificationRef add(const std::string& title, const std::string& text, std::optional<foundation::Date> start = {},
                        std::optional<foundation::Date> end = {})
    {
        foundation::Dictionary data{{"publish", homeTime(2026, 12, 1, 8)}, {"title", title}, {"message", text}};
        if (start)
            data["start"] = *start;
        if (end)
            data["end"] = *end;
        return storage.addMessageWithData(foundation::Value(data));
    }

    // Shows the screen alone in a phone-sized window.
    void show(std::shared_ptr<ui::ViewController> screen, ui::Size size = {320, 568})
    {
        // A second call in the same test replaces both window and driver. The window comes first
        // because the driver is built on it.
        window = std::make_shared<ui::Window>(ui::Rect{{0, 0}, size});
        driver = std::make_unique<ui::TestDriver>(window);
        window->setRootViewController(std::move(screen));
        window->makeKeyAndVisible();
        driver->runUntilIdle();
    }

    // Counts lines that contain the name anywhere, so a line naming it twice still counts once. A
    // log that cannot be opened yields no lines and the result 0.
    static std::size_t eventsLogged(std::string_view name)
    {
        std::ifstream events(services::Analytics::logFile());
        std::size_t count = 0;
        for (std::string line; std::getline(events, line);)
            count += line.find(name) != std::string::npos;
        return count;
    }

    // Members are built in this order, so the temporary folder and the clock stand before the
    // store is asked for. They are destroyed in reverse, the driver and the window before the
    // clock and the folder.
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{homeTime(2026, 12, 16, 10, 30)};
    StorageManager& storage = StorageManager::sharedStorageManager();
    std::shared_ptr<ui::Window> window;
    std::unique_ptr<ui::TestDriver> driver;
};

TEST_F(MessagesScreenTest, RowsShowSpanTitleAndTextInTheGivenOrder)
{
    auto screen = std::make_shared<MessagesViewController>();
    Home home;
    screen->setMenuViewController(&home);
    // One message is bounded at both ends and the other at neither, so both wordings of the dates
    // appear in the text compared below.
    screen->setData({add("Roadworks", "The drop-off zone has moved.", homeTime(2026, 12, 14, 8), homeTime(2026, 12, 21, 8)),
                     add("Free wireless network", "Connect anywhere.")});
    show(screen);

    EXPECT_EQ(eventsLogged("MESSAGE_SCREEN_OPENED"), 1u);
    EXPECT_TRUE(screen->labelNoData->isHidden());
    EXPECT_EQ(driver->screenText(screen->tableMessages.get()),
              "Valid from:\n14.12.2026\nValid to:\n21.12.2026\nRoadworks\nThe drop-off zone has moved.\n"
              "Valid from:\nnow\nValid to:\nuntil further notice\nFree wireless network\nConnect anywhere.\n");
    EXPECT_NE(driver->findView("MESSAGES"), nullptr);

    auto cell = std::dynamic_pointer_cast<MessageCell>(screen->tableMessages->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    // The date follows its label at 5 points, on one 15-point line.
    EXPECT_EQ(cell->labelValidFrom->frame().height(), 15);
    EXPECT_EQ(cell->labelValidFromDate->frame().minX(), cell->labelValidFrom->frame().maxX() + 5);
    // The static height and the row laid out by the table have to agree, or text would be cut off
    // or followed by a gap.
    EXPECT_EQ(cell->frame().height(), MessageCell::heightForData(screen->data()[0]));

    auto* bar = dynamic_cast<ScreenTopBar*>(screen->topSwipeView().get());
    ASSERT_TRUE(bar) << "the top bar is the strip that drags the screen";
    ASSERT_TRUE(driver->tap(*bar->backButton()));
    EXPECT_EQ(home.dismissals, 1);
}

// The feed indents its values on lines of their own; the store keeps them so, the rows show them
// without the white space at either end, and the row's height is that of the text shown.
TEST_F(MessagesScreenTest, RowsLeaveOutTheFeedsLineBreaksAndIndentsAroundTitleAndText)
{
    auto message = add("\n      Roadworks\n    ", "\n      The drop-off zone\n      has moved.\n    ");
    EXPECT_EQ(message->title(), "\n      Roadworks\n    ") << "stored as sent";
    // Only the two ends are trimmed: the line break and the six spaces inside the text stay.
    const std::string shown = "Valid from:\nnow\nValid to:\nuntil further notice\nRoadworks\n"
                              "The drop-off zone\n      has moved.\n";

    auto phone = std::make_shared<MessagesViewController>();
    phone->setData({message});
    show(phone);
    EXPECT_EQ(driver->screenText(phone->tableMessages.get()), shown);
    auto cell = std::dynamic_pointer_cast<MessageCell>(phone->tableMessages->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->labelTitle->text(), "Roadworks");
    EXPECT_EQ(cell->labelMessage->text(), "The drop-off zone\n      has moved.");
    // The second message is built from text already trimmed, so equal heights show that the height
    // is measured after trimming. Untrimmed, the text has four lines, two of them blank; as shown
    // it has two.
    EXPECT_EQ(MessageCell::heightForData(message), MessageCell::heightForData(add("Roadworks", cell->labelMessage->text())));
    // Text of white space alone trims to nothing and gets the same height as an empty text.
    EXPECT_EQ(MessageCell::heightForData(add("T", "\n   \n")), MessageCell::EmptyHeight) << "nothing to show";

    auto tablet = std::make_shared<iPadMessages>();
    tablet->setArrayData({message});
    show(tablet, {iPadMessages::Width, iPadMessages::Height});
    EXPECT_EQ(driver->screenText(tablet->tableMessages.get()), shown);
}

// The phone home and the tablet launch handler alert an unread message with its title and text as
// the rows show them.
TEST_F(MessagesScreenTest, AlertsLeaveOutTheFeedsLineBreaksAndIndentsToo)
{
    // The two lambdas have different types, so std::function gives the array one element type.
    // Each makes a fresh object and keeps no reference to it after the call.
    const std::function<void()> alerters[] = {
        [] { std::make_shared<HomeViewController>()->updateMessageBageAndNotifyAboutUnread(); },
        [] { std::make_shared<QXAAppDelegate_iPad>()->updateMessageBageAndNotifyAboutUnread(); },
    };
    for (const auto& alert : alerters) {
        // Marks what the store already holds, including the message of the previous pass, so that
        // only the one added next is unread and exactly one alert is due.
        storage.markAllActualAsWatched();
        add("\n      Roadworks\n    ", "\n      The drop-off zone has moved.\n    ");
        alert();
        // A copy of the list, which keeps the alert alive while it is dismissed below.
        auto shown = ui::AlertView::pendingAlerts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front()->title(), "Roadworks");
        EXPECT_EQ(shown.front()->message(), "The drop-off zone has moved.");
        // An alert left pending would be counted in the next pass and break its expected size of
        // 1.
        shown.front()->dismissWithClickedButtonIndex(0, false);
    }
}

TEST_F(MessagesScreenTest, TheNoDataLineShowsOnlyWithoutMessages)
{
    auto phone = std::make_shared<MessagesViewController>();
    show(phone);
    EXPECT_FALSE(phone->labelNoData->isHidden());
    EXPECT_NE(driver->findView("There are no messages from the airport right now."), nullptr);
    // The data arrives after the screen is already up, so the line has to go away without a new
    // appearance.
    phone->setData({add("Roadworks", "Moved.")});
    driver->runUntilIdle();
    EXPECT_TRUE(phone->labelNoData->isHidden());

    auto tablet = std::make_shared<iPadMessages>();
    // The start is the day after the clock's date, yet the row is shown: the list displays what it
    // is given and does not filter by date.
    tablet->setArrayData({add("Lounge", "A new lounge.", homeTime(2026, 12, 17, 8))});
    show(tablet, {iPadMessages::Width, iPadMessages::Height});
    EXPECT_TRUE(tablet->labelNoData->isHidden());
    EXPECT_EQ(driver->screenText(tablet->tableMessages.get()),
              "Valid from:\n17.12.2026\nValid to:\nuntil further notice\nLounge\nA new lounge.\n");
    EXPECT_EQ(driver->findView("Messages"), tablet->titleLabel().get());
    // The way back is covered too: emptying a filled list brings the line up again.
    tablet->setArrayData({});
    driver->runUntilIdle();
    EXPECT_FALSE(tablet->labelNoData->isHidden());
    // One event for each of the two screens shown; replacing their data adds none.
    EXPECT_EQ(eventsLogged("MESSAGE_SCREEN_OPENED"), 2u);
}

TEST_F(MessagesScreenTest, RowHeightFollowsTheTextWithinItsBound)
{
    const ui::Font font = ui::Font::fontWithName(MessageCell::TextFont, MessageCell::TextFontSize);
    // Height of a single line in the row's own font, used below as the unit for how closely a text
    // fills its bound.
    const double line = safeSizeWithFont("a", font, {300, 300}, ui::LineBreakMode::WordWrap).height;
    // Each line is the letter and its break, so n lines make 2n characters: 60 give 120 and 1,500
    // give 3,000.
    auto lines = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "a\n";
        return text;
    };
    struct Case {
        std::string text;
        // The expected values fit one line for every 30 characters with a minimum of 50: 120
        // characters would give 4 and get 50, while 3,000 give 100.
        int numberOfLines;
        double bound; // the highest the text may be
    } cases[] = {
        {std::string(120, 'x'), 50, 300},
        {lines(60), 50, 300},     // 120 characters: bound 300
        {lines(1500), 100, 1500}, // 3,000 characters: bound 1,500
        {std::string(3000, 'x'), 100, 1500},
    };
    for (const Case& c : cases) {
        auto message = add("T", c.text);
        EXPECT_EQ(MessageCell::numberOfLinesForText(c.text), c.numberOfLines) << c.text.size();
        // The row's height is the text's height plus a fixed margin, so the margin is taken off
        // before comparing with a direct measurement at the same width of 300.
        double height = MessageCell::heightForData(message) - MessageCell::TextMargin;
        EXPECT_EQ(height, safeSizeWithFont(c.text, font, {300, c.bound}, ui::LineBreakMode::WordWrap).height);
        EXPECT_LE(height, c.bound);
        // Picks out the cases made of short lines. The run of 120 letters needs far less than its
        // bound, so the lower limit cannot hold for it.
        if (c.text.starts_with("a\n")) {
            // Two lines of slack are allowed, since the bound need not be a whole number of lines.
            EXPECT_GT(height, c.bound - 2 * line) << "many short lines fill the bound";
        }
    }
    EXPECT_EQ(MessageCell::heightForData(add("T", "")), MessageCell::EmptyHeight);
    // 1,800 characters at 30 to a line give 60, which is above the minimum, so the length itself
    // decides here.
    EXPECT_EQ(MessageCell::numberOfLinesForText(std::string(1800, 'x')), 60);
    std::string norwegian = std::string(1800, 'x');
    // Each of these letters takes two bytes in UTF-8. The text has 1,830 characters, which give 61
    // lines; its 1,860 bytes would give 62.
    for (int i = 0; i < 30; ++i)
        norwegian += "æ";
    EXPECT_EQ(MessageCell::numberOfLinesForText(norwegian), 61) << "characters, not bytes";
}

} // namespace
