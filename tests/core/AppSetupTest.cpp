/*
 * Checks how the shared setup object turns its configuration dictionary into addresses, and that
 * an entry which is absent or not a text gives no value. All cases work on one instance for the
 * whole process, and the last replaces its dictionary and leaves it empty. The case that reads the
 * shipped configuration therefore has to run before it.
 */
#include "core/AppSetup.h"
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>
#include <thread>

using foundation::Dictionary;
using foundation::Value;

// Runs first in its process: the addresses come from the shipped configuration.
TEST(AppSetup, ReadsAddressesFromTheConfiguration)
{
    AppSetup& setup = AppSetup::sharedInstance();
    ASSERT_TRUE(setup.userDefined().isDictionary());
    auto subscribe = setup.pushNotificationsSubscribeURL();
    ASSERT_TRUE(subscribe.has_value());
    EXPECT_TRUE(subscribe->ends_with("/push/subscribe")) << *subscribe;
    EXPECT_EQ(subscribe->find("$("), std::string::npos) << "placeholder left in " << *subscribe;
    EXPECT_TRUE(setup.pushNotificationsUnsubscribeURL().has_value());
    EXPECT_TRUE(setup.dutyFreeBaseURL().has_value());
    EXPECT_TRUE(setup.mirvelReachURL().has_value());
}

TEST(AppSetup, TwoThreadsGetTheSameInstance)
{
    AppSetup* seen[2] = {};
    Value read[2];
    // Each thread writes only its own slots, and they are read after both joins, so no lock is
    // needed.
    std::thread first([&] { seen[0] = &AppSetup::sharedInstance(); read[0] = seen[0]->userDefined(); });
    std::thread second([&] { seen[1] = &AppSetup::sharedInstance(); read[1] = seen[1]->userDefined(); });
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(read[0], read[1]);
}

TEST(AppSetup, MissingEntriesGiveNothing)
{
    AppSetup& setup = AppSetup::sharedInstance();

    // The subscription section is present but lacks the subscribe address, so one lookup fails
    // while its neighbour succeeds.
    setup.setUserDefined(Value(Dictionary {
        {"PushNotificationSubscription", Value(Dictionary {{"RemoveSubscriptionURL", "http://127.0.0.1:1/remove"}})},
        {"DutyFreeBaseURL", 42},
    }));
    EXPECT_EQ(setup.pushNotificationsSubscribeURL(), std::nullopt);
    EXPECT_EQ(setup.pushNotificationsUnsubscribeURL(), "http://127.0.0.1:1/remove");
    EXPECT_EQ(setup.dutyFreeBaseURL(), std::nullopt); // not a text
    EXPECT_EQ(setup.mirvelReachURL(), std::nullopt);

    // Here the whole configuration is no dictionary, so the lookups fail at the first step.
    setup.setUserDefined(Value());
    EXPECT_EQ(setup.pushNotificationsUnsubscribeURL(), std::nullopt);
    EXPECT_EQ(setup.dutyFreeBaseURL(), std::nullopt);
}
