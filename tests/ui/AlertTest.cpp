/*
 * Checks alerts and action sheets from the delegate's side: which calls arrive, in which order and
 * with which button index. The fixture puts up a key window, and the tests tap buttons by title
 * through the driver, as a user would. One Answers object serves as delegate for alerts and sheets
 * alike and turns each logged call into a line of text. Comparing the whole list of lines also
 * catches a missing, doubled or misplaced call.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

// Logs the calls with the tag of the alert (or "sheet") and the button index.
struct Answers : AlertViewDelegate, ActionSheetDelegate {
    std::vector<std::string> calls;
    // The reply given when an alert asks whether its first other button may be used. Setting it to
    // false turns off "ok" in the alerts made here.
    bool enableOther = true;
    void note(const std::string& what, int tag, int index)
    {
        // A tap on the second button of an alert with tag 7 is logged as "clicked 7:1".
        calls.push_back(what + " " + std::to_string(tag) + ":" + std::to_string(index));
    }
    void clickedButtonAtIndex(AlertView& a, int i) override { note("clicked", a.tag(), i); }
    void willDismissWithButtonIndex(AlertView& a, int i) override { note("will dismiss", a.tag(), i); }
    void didDismissWithButtonIndex(AlertView& a, int i) override { note("did dismiss", a.tag(), i); }
    bool alertViewShouldEnableFirstOtherButton(AlertView&) override { return enableOther; }
    // The sheet's methods share their names with the alert's and differ only in the parameter
    // type, so the "sheet" prefix tells the calls apart in the log.
    void clickedButtonAtIndex(ActionSheet& s, int i) override { note("sheet clicked", s.tag(), i); }
    void didDismissWithButtonIndex(ActionSheet& s, int i) override { note("sheet dismissed", s.tag(), i); }
};

struct AlertTest : ::testing::Test {
    // Members are built in the order they are declared, so the clock is already fixed when the
    // window and the driver are made.
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    TestDriver driver{window};
    Answers answers;

    void SetUp() override { window->makeKeyAndVisible(); }

    std::shared_ptr<AlertView> alert(const std::string& message, int tag)
    {
        // The delegate is passed as a plain pointer; answers is a member of the fixture and so
        // lasts through the test body. The cancel button gets index 0 and "ok" index 1.
        auto a = std::make_shared<AlertView>("Title", message, &answers, "cancel", std::vector<std::string>{"ok"});
        a->setTag(tag);
        return a;
    }
};

} // namespace

// The inner block drops the test's only owning pointer after show(). The alert must then be kept
// alive by being on screen, and be released once it is dismissed, which the weak pointer shows.
TEST_F(AlertTest, ButtonsTellTheDelegateWithTheAlertsTagThenDismiss)
{
    std::weak_ptr<AlertView> weak;
    {
        auto a = alert("Departed", 7);
        weak = a;
        EXPECT_EQ(a->cancelButtonIndex(), 0);
        EXPECT_EQ(a->firstOtherButtonIndex(), 1);
        a->show();
    }
    ASSERT_FALSE(weak.expired()) << "kept while on screen";
    EXPECT_EQ(driver.texts(), (std::vector<std::string>{"Title", "Departed", "cancel", "ok"}));

    ASSERT_TRUE(driver.tapText("ok"));
    EXPECT_EQ(answers.calls, (std::vector<std::string>{"clicked 7:1", "will dismiss 7:1", "did dismiss 7:1"}));
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(driver.texts().empty());
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);
}

// The second alert waits unseen until the first is gone, so the tap on "cancel" can only meet the
// first one's button.
TEST_F(AlertTest, AlertsShownTogetherComeUpOneAfterAnother)
{
    auto first = alert("first", 1);
    auto second = alert("second", 2);
    first->show();
    second->show();
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(driver.findView("second"), nullptr);

    ASSERT_TRUE(driver.tapText("cancel"));
    EXPECT_TRUE(second->isVisible());
    EXPECT_NE(driver.findView("second"), nullptr);

    // Dismissed in code: no click reaches the delegate.
    second->dismissWithClickedButtonIndex(0, true);
    EXPECT_EQ(answers.calls, (std::vector<std::string>{"clicked 1:0", "will dismiss 1:0", "did dismiss 1:0",
                                                        "will dismiss 2:0", "did dismiss 2:0"}));
    EXPECT_TRUE(AlertView::pendingAlerts().empty());
}

// The keyboard must come up once with the alert and go once with it, while the delegate decides
// whether "ok" works.
TEST_F(AlertTest, TextInputAlertTakesTheKeyboardAndGivesItBack)
{
    std::vector<std::string> notices;
    auto& center = foundation::NotificationCenter::defaultCenter();
    auto onShow = center.addObserver(Keyboard::WillShowNotification, nullptr, [&](const foundation::Notification& n) {
        // The height is cut to an int so that it reads "216". With the lower edge at 568, the
        // height of the window, the keyboard's top lies at 352.
        notices.push_back("show " + std::to_string(int(Keyboard::endFrameOf(n).height())));
        EXPECT_EQ(Keyboard::durationOf(n), Keyboard::animationDuration);
        EXPECT_EQ(Keyboard::endFrameOf(n).maxY(), 568);
    });
    auto onHide = center.addObserver(Keyboard::WillHideNotification, nullptr,
                                     [&](const foundation::Notification&) { notices.push_back("hide"); });

    auto a = alert("", 3);
    a->setAlertViewStyle(AlertViewStyle::PlainTextInput);
    a->textFieldAtIndex(0)->setText("AB12");
    answers.enableOther = false;
    a->show();
    EXPECT_TRUE(a->textFieldAtIndex(0)->isFirstResponder());
    EXPECT_EQ(a->textFieldAtIndex(1), nullptr);
    EXPECT_EQ(notices, (std::vector<std::string>{"show 216"}));
    // The result of the tap is not checked; what counts is that no call reaches the delegate.
    driver.tapText("ok");
    EXPECT_TRUE(answers.calls.empty()) << "the first other button is off";

    answers.enableOther = true;
    // The flag is changed before typing, since UIKit asks the delegate again after an edit. The
    // letter lands behind the text already there, giving AB12C.
    driver.type("C");
    EXPECT_EQ(a->textFieldAtIndex(0)->text(), "AB12C");
    ASSERT_TRUE(driver.tapText("ok"));
    EXPECT_EQ(answers.calls.front(), "clicked 3:1");
    EXPECT_EQ(notices, (std::vector<std::string>{"show 216", "hide"}));
}

// Indexes follow the order of the entries. Without a destructive entry "add.flight" is 0 and
// "cancel" 1; with one, "delete" is 0, "sms" 1 and the cancel entry added later 2.
TEST_F(AlertTest, ActionSheetOrdersDestructiveOthersAndCancel)
{
    auto sheet = std::make_shared<ActionSheet>("", &answers, "cancel", std::nullopt,
                                               std::vector<std::string>{"add.flight"});
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 1);
    sheet->showInView(*window);
    ASSERT_TRUE(driver.tapText("add.flight"));
    EXPECT_FALSE(sheet->isVisible());

    auto built = std::make_shared<ActionSheet>("Share", &answers, std::nullopt, "delete",
                                               std::vector<std::string>{"sms"});
    // The first sheet keeps tag 0, so the log can tell the two apart.
    built->setTag(9);
    EXPECT_EQ(built->destructiveButtonIndex(), 0);
    // addButtonWithTitle returns the index of the new entry, here 2. Passing it on makes that
    // entry the cancel button, wherever it stands in the list.
    built->setCancelButtonIndex(built->addButtonWithTitle("cancel"));
    EXPECT_EQ(built->firstOtherButtonIndex(), 1) << "neither the destructive nor the cancel entry";
    EXPECT_EQ(built->buttonTitleAtIndex(2), "cancel");
    EXPECT_EQ(built->buttonTitleAtIndex(3), "") << "past the last entry";
    built->showInView(*window);
    EXPECT_EQ(driver.texts(), (std::vector<std::string>{"Share", "delete", "sms", "cancel"}));
    ASSERT_TRUE(driver.tapText("cancel"));
    EXPECT_EQ(answers.calls, (std::vector<std::string>{"sheet clicked 0:0", "sheet dismissed 0:0",
                                                        "sheet clicked 9:2", "sheet dismissed 9:2"}));
}
