#include "app/QXAAppDelegate_iPhone.h"

#include "core/Flight.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "standin/AirportListService.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

namespace {

class PhoneLaunch : public ::testing::Test {
protected:
    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;

    std::shared_ptr<QXAAppDelegate_iPhone> launch(const foundation::Dictionary& options = {})
    {
        foundation::RunLoop::main();
        auto delegate = std::make_shared<QXAAppDelegate_iPhone>();
        ui::Application::shared().launch(delegate, ui::UserInterfaceIdiom::Phone, options);
        return delegate;
    }

    // A count without a value reads as 0, like an empty store; the 1 expected after the second
    // launch can only come from a count that worked.
    static std::size_t storedFlights()
    {
        return StorageManager::sharedStorageManager().managedObjectContext().count("Flight").value_or(0);
    }

    // ASSERT_TRUE returns from the function it stands in, which is why this helper must return
    // void; a failed save is recorded, but the calling case goes on.
    static void storeAFlight()
    {
        auto& context = StorageManager::sharedStorageManager().managedObjectContext();
        auto flight = std::dynamic_pointer_cast<Flight>(context.insert("Flight"));
        flight->setUniqueID("OLD1");
        flight->setArr_dep("D");
        flight->setFlight_date("20261216");
        ASSERT_TRUE(context.save());
    }

    // Alerts can be stacked, so this repeats until none is visible. It relies on an unanimated
    // dismissal taking the alert out of view at once; otherwise the loop would not end.
    static void closeAlerts()
    {
        while (auto* alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
    }
};

// The stored flights of the older feed logic go once per installation; later launches keep them.
TEST_F(PhoneLaunch, WipesTheStoredFlightsOnlyOnTheFirstLaunch)
{
    foundation::Reachability::setForcedOffline(true);
    storeAFlight();
    auto first = launch();
    EXPECT_EQ(storedFlights(), 0u);
    EXPECT_TRUE(foundation::UserDefaults::standard().boolForKey(QXAAppDelegate_iPhone::NewFlightLogicUsedKey));

    // The second launch has a new delegate, so only the stored key can tell it that the wipe is
    // done. The count was 0 before this flight, so the 1 below is this flight.
    storeAFlight();
    auto second = launch();
    EXPECT_EQ(storedFlights(), 1u);
}

TEST_F(PhoneLaunch, OfflineLaunchAsksForNoListsAndKeepsTheMagazineIdle)
{
    foundation::Reachability::setForcedOffline(true);
    auto delegate = launch();
    EXPECT_FALSE(delegate->loadingMagazinePromo());
    EXPECT_EQ(delegate->shopListRequest(), nullptr);
    EXPECT_EQ(delegate->promotionListRequest(), nullptr);
    ASSERT_NE(delegate->viewController(), nullptr);
    EXPECT_TRUE(delegate->flightWaitManager() != nullptr);
    // The agency's key is a secret of the configuration, not a user default.
    EXPECT_TRUE(foundation::UserDefaults::standard().objectForKey("Mirvel_Apikey").isNull());
}

// Online, the launch's promotion list badges the promotions tile with the new promotions.
TEST_F(PhoneLaunch, PromotionListBadgesThePromotionsTile)
{
    auto delegate = launch();
    EXPECT_FALSE(delegate->loadingMagazinePromo()) << "no magazine fetch is set, so the magazine page waits for none";
    auto home = delegate->viewController();
    // The list arrives through the run loop, so the wait has to turn that loop; after 20 seconds
    // without the setting the case fails.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([] { return Utils::getSettingsInt("PromotionLoaded") == 1; }, 20));
    // Work still queued when the setting turns to 1 runs here, before the badge is read.
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(home->newPromotionsCount(), standin::AirportListService::DefaultPromotionCount);
    EXPECT_EQ(StorageManager::sharedStorageManager().getNewPromotionCount(),
              std::size_t(standin::AirportListService::DefaultPromotionCount));
    closeAlerts();
}

// Covers both ways a notice comes in: with the launch options, and to an app already running. The
// text sits under aps, then alert, either in a nested body or directly as a string.
TEST_F(PhoneLaunch, PushNoticesShowAsAlerts)
{
    foundation::Reachability::setForcedOffline(true);
    foundation::Dictionary notice{{"aps", foundation::Value(foundation::Dictionary{
                                              {"alert", foundation::Value(foundation::Dictionary{
                                                            {"body", foundation::Value("SK 123 boards at gate 12")}})}})}};
    auto delegate = launch({{ui::LaunchOptionsRemoteNotificationKey, foundation::Value(notice)}});
    auto* alert = ui::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "SK 123 boards at gate 12");
    closeAlerts();

    // A plain text alert is shown as it stands.
    foundation::Dictionary textNotice{
        {"aps", foundation::Value(foundation::Dictionary{{"alert", foundation::Value("Gate changed to 14")}})}};
    ui::Application::shared().didReceiveRemoteNotification(foundation::Value(textNotice));
    alert = ui::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "Gate changed to 14");
    closeAlerts();
}

// Back in the foreground, offline too: one awake notice, 1.0 s later.
TEST_F(PhoneLaunch, ForegroundWakesTheScreensOneSecondLater)
{
    foundation::Reachability::setForcedOffline(true);
    // Set before the launch, so that timers started by it already run on the manual clock and real
    // time cannot fire them.
    foundation::Clock::useManualTime(foundation::Date::now());
    auto delegate = launch();
    // Runs what the launch itself queued before the observer below starts counting.
    foundation::RunLoop::main().runUntilIdle();
    int awakenings = 0;
    // The counter is captured by reference; it is declared before the token and so destroyed after
    // it.
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        "AwakeNotification", nullptr, [&](const foundation::Notification&) { ++awakenings; });
    ui::Application::shared().enterBackground();
    ui::Application::shared().enterForeground();
    // The steps add up to the delay: 0.9 s gives no notice, 0.9 + 0.1 = 1.0 s gives one, and 5 s
    // more gives no second one.
    foundation::RunLoop::main().advance(0.9);
    EXPECT_EQ(awakenings, 0);
    foundation::RunLoop::main().advance(0.1);
    EXPECT_EQ(awakenings, 1);
    foundation::RunLoop::main().advance(5);
    EXPECT_EQ(awakenings, 1);
    // The clock is shared with later cases. A failed EXPECT does not leave the case, so this line
    // is still reached then.
    foundation::Clock::useRealTime();
}

} // namespace
