#include "flights/NotificationSettingsViewController.h"

#include "flights/MyFlightViewController.h"
#include "flights/NotificationManager.h"
#include "flights/NotificationSwitcherView.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/services/RemoteNotifications.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "standin/PushService.h"
#include "tests/flights/TrackedFlightsTestSupport.h"
#include "tests/support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using foundation::localizedString;
using standin::PushService;
using trackedtest::homeTime;
using trackedtest::track;

class PushSettingsTest : public trackedtest::TrackedFlightsTest, public testsupport::ScreenHarness {
protected:
    PushService& push = standin.server().service<PushService>();
    NotificationManager& manager = NotificationManager::sharedNotificationManager();
    // Empty until open() is called, which has to come before row().
    std::shared_ptr<NotificationSettingsViewController> settings;

    void open()
    {
        settings = std::make_shared<NotificationSettingsViewController>();
        show(settings);
        window->layoutIfNeeded();
    }

    // The type is also the row's index in section 0: 0 for the flight status notices, 1 for the
    // grace time. The result is null when there is no cell or it is of another class.
    std::shared_ptr<NotificationSettingsCell> row(int type)
    {
        // Lays the window out first, so that the table has its cells in place when one is asked
        // for.
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<NotificationSettingsCell>(
            settings->tableView->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(type, 0)));
    }

    // What the app does at launch: register, and hand the delivered token to the manager.
    void deliverDeviceToken()
    {
        bool delivered = false;
        services::RemoteNotifications::registerForRemoteNotifications([&](const auto& token) {
            ASSERT_TRUE(token.has_value());
            manager.setDeviceToken(*token);
            delivered = true;
        });
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return delivered; }));
    }

    // Runs until the manager's queue has answered everything sent so far.
    void settle()
    {
        auto& queue = manager.operationsQueue();
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return queue.operationCount() == 0; }));
        driver.runUntilIdle();
    }

    // Leaves out order and repeats, which do not matter for the question of which flights are
    // subscribed.
    std::set<std::string> subscribed() const
    {
        std::set<std::string> flights;
        for (const auto& subscription : push.subscriptions())
            flights.insert(subscription.flightId);
        return flights;
    }
};

TEST_F(PushSettingsTest, AFreshInstallationShowsNoticesOnAndNoGraceTime)
{
    open();
    EXPECT_EQ(settings->titleLabel()->text(), "NOTIFICATIONS");
    EXPECT_EQ(settings->topTitleLabel->text(), localizedString("notification.settings.myflight"));
    EXPECT_EQ(settings->tableView->numberOfRowsInSection(0), 2);
    // Both rows are looked up before their labels and switches are used, so a missing cell ends
    // the test here.
    ASSERT_TRUE(row(0) && row(1));
    EXPECT_EQ(row(0)->titleLabel->text(), localizedString("notification.settings.flightstatus"));
    EXPECT_TRUE(row(0)->toggleSwitch->isOn());
    EXPECT_EQ(row(1)->titleLabel->text(), localizedString("notification.settings.graceperiod"));
    EXPECT_FALSE(row(1)->toggleSwitch->isOn());
    ASSERT_TRUE(settings->tableView->tableFooterView());
    // Half a point can be held exactly as a floating-point number, so comparing with == is sound.
    EXPECT_EQ(settings->tableView->tableFooterView()->frame().height(), 0.5);
}

TEST_F(PushSettingsTest, TurningNoticesOffAndOnConvergesAtThePushServiceAndMovesEverySwitch)
{
    deliverDeviceToken();
    track("NX100", homeTime(12, 20, 8));
    track("NX200", homeTime(12, 21, 8), false);
    // Both subscriptions have to be at the service first, or the empty list after the tap would
    // prove nothing.
    settle();
    ASSERT_EQ(subscribed(), (std::set<std::string>{"NX100", "NX200"}));

    // The tracked-flight list carries the push switch bar; it follows the settings screen.
    auto list = std::make_shared<MyFlightViewController>();
    list->view(); // loads the interface file
    ASSERT_TRUE(list->notificationSwitcherView);
    // A reference into the list's view, so list has to stay alive until the end of the test.
    ui::Switch& listSwitch = *list->notificationSwitcherView->notificationSwitch;
    EXPECT_TRUE(listSwitch.isOn());
    EXPECT_EQ(list->notificationSwitcherView->notificationTitleLabel->text(),
              localizedString("myflight.notificationLabelTitle"));
    EXPECT_TRUE(list->notificationSwitcherView->messageBackground->isHidden());

    open();
    ASSERT_TRUE(driver.tap(*row(0)->toggleSwitch));
    settle();
    EXPECT_TRUE(push.subscriptions().empty());
    EXPECT_FALSE(manager.isPushesOn());
    // Only the settings screen was tapped; the bar has to follow the change by itself.
    EXPECT_FALSE(listSwitch.isOn());

    // A flight tracked while notices are off is subscribed when they come back, here from the bar.
    track("NX300", homeTime(12, 22, 8));
    settle();
    EXPECT_TRUE(push.subscriptions().empty());
    // The list was never put in the window, so its switch is not tapped: the test sets the state
    // and calls the action by hand.
    listSwitch.setOn(true);
    list->notificationSwitcherView->notificationSwitchAction();
    settle();
    // Turning notices on from the bar brings back the two withdrawn subscriptions and adds NX300,
    // without a separate resync in the test.
    EXPECT_EQ(subscribed(), (std::set<std::string>{"NX100", "NX200", "NX300"}));
    EXPECT_TRUE(manager.isPushesOn());
    settings->tableView->reloadData();
    EXPECT_TRUE(row(0)->toggleSwitch->isOn()) << "the screen reads the setting when it fills its rows";
}

TEST_F(PushSettingsTest, TheGraceTimeGoesWithLaterSubscriptionsOnly)
{
    deliverDeviceToken();
    track("NX1", homeTime(12, 20, 8));
    settle();
    open();
    // Counted before the tap, so that a request caused by the setting alone shows as a difference.
    const auto sentBefore = standin.server().requestLog().forPath(PushService::SubscribePath).size();

    ASSERT_TRUE(driver.tap(*row(1)->toggleSwitch));
    EXPECT_EQ(manager.gracePeriod(), NotificationManager::defaultGracePeriodTime());
    settle();
    EXPECT_EQ(standin.server().requestLog().forPath(PushService::SubscribePath).size(), sentBefore)
        << "existing subscriptions are not sent again";
    track("NX2", homeTime(12, 21, 8));
    settle();
    auto held = push.subscriptions();
    ASSERT_EQ(held.size(), 2u);
    // NX1 was subscribed before the grace time was set and stays without one; NX2 came later and
    // carries it as text.
    EXPECT_FALSE(held[0].gracePeriod);
    EXPECT_EQ(held[1].gracePeriod, "5");

    ASSERT_TRUE(driver.tap(*row(1)->toggleSwitch));
    // The second tap removes the value altogether and does not set it to zero.
    EXPECT_FALSE(manager.gracePeriod());
}

TEST(NotificationSwitcherViewMaking, OnlyTheInterfaceFileMakesAWorkingBar)
{
    // Has to exist before the view is made, because the message is logged during construction.
    trackedtest::LogCapture log;
    // Made from a rectangle and not from the interface file, the bar logs a message and has no
    // switch. Code that uses the switch needs a bar that was loaded from the file.
    auto plain = std::make_shared<NotificationSwitcherView>(ui::Rect{0, 0, 320, 44});
    EXPECT_TRUE(log.contains("Not completed implementation"));
    EXPECT_FALSE(plain->notificationSwitch);
}

} // namespace
