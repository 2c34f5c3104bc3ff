#include "flights/NotificationManager.h"

#include "core/CoreDataUtils.h"
#include "core/StorageManager.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/RemoteNotifications.h"
#include "standin/PushService.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <regex>
#include <set>

// Handed to posix_spawn, so that the child process inherits this process's environment.
extern char** environ;

namespace {

using standin::PushService;
using standin::PushSubscription;

// Eight in the morning keeps the day the same at home and in UTC: in December, 8:00 in Oslo is
// 7:00 UTC.
foundation::Date homeDay(int month, int day)
{
    auto calendar = foundation::Calendar::gregorian(foundation::TimeZone::named("Europe/Oslo"));
    return *calendar.date({2026, month, day, 8, 0, 0});
}

// Uses the request class's own encoder, so a match shows which token was sent. The length, 64
// characters for 32 bytes, is checked separately in the test with a new token.
std::string hex(const foundation::Bytes& bytes)
{
    return *MyFlightPushRequest::_utf8DeviceTokenEncodeing(bytes);
}

// What the app does at launch: register, and hand the delivered token to the manager.
void deliverDeviceToken()
{
    bool delivered = false;
    services::RemoteNotifications::registerForRemoteNotifications([&](const auto& token) {
        // A failed ASSERT leaves only the lambda. The flag then stays false, and the wait below
        // fails too.
        ASSERT_TRUE(token.has_value());
        NotificationManager::sharedNotificationManager().setDeviceToken(*token);
        delivered = true;
    });
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return delivered; }));
}

// Tracks a flight entered by number and date; the store subscribes it.
MyFlightRef track(const std::string& number, int day = 20, bool departure = true)
{
    StorageManager& storage = StorageManager::sharedStorageManager();
    EXPECT_TRUE(storage.setMyFlight(homeDay(12, day), number, departure));
    // The day is appended as it stands and so needs two digits: 20 gives the key 20261220.
    return storage.hasInMyFlights(number, "202612" + std::to_string(day), departure);
}

// Runs the main loop until the manager's queue has answered everything sent so far.
void settle()
{
    // Operations held back for a missing token are not in this queue, so they do not keep the wait
    // going. The last call runs what the finished operations left on the main loop.
    auto& queue = NotificationManager::sharedNotificationManager().operationsQueue();
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return queue.operationCount() == 0; }));
    foundation::RunLoop::main().runUntilIdle();
}

// Reads the records from the object context and not through the flights, so a record whose flight
// has been removed is found as well. A failed fetch counts as no records.
std::vector<MyFlightNotificationRef> records()
{
    auto& context = StorageManager::sharedStorageManager().managedObjectContext();
    return CoreDataUtils::as<MyFlightNotification>(context.fetch({"MyFlightNotification"}).value_or(CoreDataUtils::Objects{}));
}

// The set drops order and repeats. Where the number matters, the tests look at
// push.subscriptions() itself.
std::set<std::string> subscribedFlights(const PushService& push)
{
    std::set<std::string> flights;
    for (const PushSubscription& subscription : push.subscriptions())
        flights.insert(subscription.flightId);
    return flights;
}

class NotificationManagerTest : public ::testing::Test {
protected:
    NotificationManagerTest() { foundation::RunLoop::main(); } // the test's thread is the main thread

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    PushService& push = standin.server().service<PushService>();
    NotificationManager& manager = NotificationManager::sharedNotificationManager();

    // Also true when there are no records at all, so it says something only next to a check of the
    // subscriptions.
    bool allConfirmed()
    {
        auto all = records();
        return std::all_of(all.begin(), all.end(), [](const auto& record) { return record->synched(); });
    }
};

TEST_F(NotificationManagerTest, SubscriptionsFollowTheTrackedFlights)
{
    deliverDeviceToken();
    track("NX100", 20, true);
    MyFlightRef arrival = track("NX200", 21, false);
    settle();

    auto held = push.subscriptions();
    ASSERT_EQ(held.size(), 2u);
    // The identifier is kept in the user defaults, and both subscriptions must carry the same one.
    const std::string identifier = *foundation::UserDefaults::standard().stringForKey("UUIDUserDefaultsKey");
    EXPECT_TRUE(std::regex_match(identifier, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    for (const PushSubscription& subscription : held) {
        EXPECT_EQ(subscription.applicationIdentifier, identifier);
        EXPECT_EQ(subscription.pushServiceToken, hex(*manager.deviceToken()));
        EXPECT_EQ(subscription.language, "en");
        EXPECT_FALSE(subscription.gracePeriod);
    }
    EXPECT_EQ(held[1].flightId, "NX200");
    EXPECT_EQ(held[1].direction, "A");
    EXPECT_EQ(held[1].schedule, "2026-12-21");
    EXPECT_TRUE(allConfirmed());

    auto subscribe = standin.server().requestLog().forPath(PushService::SubscribePath).front();
    EXPECT_EQ(subscribe.header("Content-Type"), "application/json");
    auto body = nlohmann::json::parse(subscribe.body);
    std::set<std::string> keys;
    for (const auto& [key, value] : body.items())
        keys.insert(key);
    // The whole set of keys is compared, so gracePeriod has to be left out when none is set, and
    // an additional field fails as well.
    EXPECT_EQ(keys, (std::set<std::string>{"operatingSystem", "iata", "applicationName", "applicationIdentifier", "flightId",
                                           "direction", "schedule", "language", "pushServiceToken"}));
    EXPECT_EQ(body["operatingSystem"], "IOS");
    EXPECT_EQ(body["iata"], "QXA");
    EXPECT_EQ(body["applicationName"], "qxa");

    StorageManager::sharedStorageManager().removeMyFlight(arrival);
    ASSERT_EQ(records().size(), 2u); // kept until the service confirms
    settle();
    // Only after the service has confirmed is the record deleted along with the subscription.
    EXPECT_EQ(subscribedFlights(push), std::set<std::string>{"NX100"});
    EXPECT_EQ(records().size(), 1u);
    auto unsubscribe = standin.server().requestLog().forPath(PushService::UnsubscribePath).front();
    // The withdrawal carries its data in the query and has no body.
    EXPECT_EQ(unsubscribe.method, "DELETE");
    EXPECT_TRUE(unsubscribe.body.empty());
    EXPECT_EQ(unsubscribe.param("schedule"), "2026-12-21");
    EXPECT_EQ(unsubscribe.param("applicationIdentifier"), identifier);
    // These describe how to deliver notices, which a withdrawal does not need. The same identifier
    // and the flight's data are enough to find the subscription.
    for (const char* absent : {"language", "gracePeriod", "pushServiceToken"})
        EXPECT_FALSE(unsubscribe.param(absent)) << absent;
}

TEST_F(NotificationManagerTest, OnlyTheBodysStatusCodeConfirmsAndAResyncMendsTheRest)
{
    deliverDeviceToken();
    struct Case {
        const char* flight;
        // Sets up the reply before the flight is tracked, because tracking already sends the
        // request. NX1 is confirmed in spite of HTTP status 500, since the body accepts it; NX2 is
        // refused in the body.
        std::function<void()> shape;
        bool confirmed;
    } cases[] = {
        {"NX1", [&] { push.setAcceptedHttpStatus(500); }, true},
        {"NX2", [&] { push.setRefusing(PushService::Endpoint::Subscribe, true); }, false},
        {"NX3", [&] { standin.server().faults().set(PushService::SubscribePath, {.serverError = true}); }, false},
        {"NX4", [&] { standin.server().faults().set(PushService::SubscribePath, {.malformedBody = true}); }, false},
        {"NX5", [&] { standin.server().faults().set(PushService::SubscribePath, {.offline = true}); }, false},
        {"NX6", [&] { foundation::Reachability::setForcedOffline(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flight);
        c.shape();
        MyFlightRef flight = track(c.flight);
        settle();
        EXPECT_EQ(flight->notification()->synched(), c.confirmed);
        // The wish to be subscribed stands whatever the reply was; without it the resync would
        // have nothing to send.
        EXPECT_TRUE(flight->notification()->status());
        // Undoes every kind of failure, whichever the case used, so that the next flight meets its
        // own failure alone.
        push.setAcceptedHttpStatus(std::nullopt);
        push.setRefusing(PushService::Endpoint::Subscribe, false);
        standin.server().faults().clearAll();
        foundation::Reachability::setForcedOffline(false);
    }
    // NX4's subscription was made; only its reply was garbled.
    EXPECT_EQ(subscribedFlights(push), (std::set<std::string>{"NX1", "NX4"}));

    // Nothing retries by itself: the next resync (launch, foreground) sends what is unconfirmed.
    manager.updatePushStatusAllMyFlights();
    settle();
    // NX4 is among the unconfirmed ones, so it is sent again although the service already holds
    // it.
    EXPECT_EQ(subscribedFlights(push), (std::set<std::string>{"NX1", "NX2", "NX3", "NX4", "NX5", "NX6"}));
    EXPECT_TRUE(allConfirmed());
}

TEST_F(NotificationManagerTest, RequestsMadeBeforeTheFirstTokenWaitForIt)
{
    track("NX1");
    MyFlightRef removed = track("NX2");
    StorageManager::sharedStorageManager().removeMyFlight(removed);
    // Two subscriptions were waiting; removing NX2 took its own out and left that of NX1.
    EXPECT_EQ(manager.delayedOperations().size(), 1u);
    settle();
    // The unsubscription went at once; the subscription it overtook was dropped, not sent later.
    EXPECT_EQ(standin.server().requestLog().forPath(PushService::SubscribePath).size(), 0u);
    // NX2's record went with its confirmed withdrawal, which needs no token. NX1's record stays,
    // still unconfirmed.
    EXPECT_EQ(records().size(), 1u);

    // Setting the token releases the waiting subscription, which must go out with this token and
    // not with the missing one of the time it was made.
    deliverDeviceToken();
    settle();
    auto held = push.subscriptions();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].flightId, "NX1");
    EXPECT_EQ(held[0].pushServiceToken, hex(*manager.deviceToken()));
    EXPECT_TRUE(manager.delayedOperations().empty());
    EXPECT_TRUE(allConfirmed());
}

TEST_F(NotificationManagerTest, ALateSubscribeReplyNeverConfirmsAnUnsubscription)
{
    deliverDeviceToken();
    // With withdrawals refused, the only accepting reply is the one to the subscribe request. By
    // then the record wants the opposite, so that reply must not mark it as confirmed.
    push.setRefusing(PushService::Endpoint::Unsubscribe, true);
    MyFlightRef flight = track("NX1");
    StorageManager::sharedStorageManager().removeMyFlight(flight); // before the subscribe is answered
    settle();

    // The service holds the subscription, so the record must stay to withdraw it.
    EXPECT_EQ(subscribedFlights(push), std::set<std::string>{"NX1"});
    auto left = records();
    ASSERT_EQ(left.size(), 1u);
    // Not wanted and not confirmed: this pair is what makes the next resync send the withdrawal
    // again.
    EXPECT_FALSE(left[0]->status());
    EXPECT_FALSE(left[0]->synched());

    push.setRefusing(PushService::Endpoint::Unsubscribe, false);
    manager.updatePushStatusAllMyFlights();
    settle();
    EXPECT_TRUE(push.subscriptions().empty());
    // The record is deleted once the withdrawal is confirmed, so nothing is left to send.
    EXPECT_TRUE(records().empty());
}

TEST_F(NotificationManagerTest, TheGraceTimeGoesWithNewSubscriptionsOnly)
{
    deliverDeviceToken();
    manager.addGracePeriod(NotificationManager::defaultGracePeriodTime());
    track("NX1");
    // Waits before the grace time is removed, so that NX1 is sent while it is still set.
    settle();
    manager.removeGracePeriod();
    EXPECT_FALSE(manager.gracePeriod());
    track("NX2");
    settle();

    auto held = push.subscriptions();
    ASSERT_EQ(held.size(), 2u);
    // The grace time travels as text. NX1 keeps the value it was subscribed with, although the
    // setting has been removed since.
    EXPECT_EQ(held[0].gracePeriod, "5");
    EXPECT_FALSE(held[1].gracePeriod);
}

TEST_F(NotificationManagerTest, FlightsAddedWhilePushesAreOffAreSubscribedWhenTheyComeBackOn)
{
    deliverDeviceToken();
    // Empty until a notice arrives, so a missing announcement is not mistaken for "off". The
    // checks follow without turning the run loop, so the notice must be posted inside
    // setPushStatus.
    std::optional<bool> announced;
    auto observer = foundation::NotificationCenter::defaultCenter().addObserver(
        PushStatusChangedNotification, nullptr,
        [&](const foundation::Notification& notice) { announced = notice.userInfo.at(PushStatusKey).boolValue(); });

    manager.setPushStatus(false);
    EXPECT_EQ(announced, false);
    MyFlightRef first = track("NX1");
    track("NX2");
    // While pushes are off, tracking does not even make a record.
    EXPECT_TRUE(records().empty());
    // Withdrawing does not depend on the switch.
    StorageManager::sharedStorageManager().removeMyFlight(first);
    settle();
    // NX1 had neither a record nor a subscription, yet its withdrawal is sent.
    EXPECT_EQ(standin.server().requestLog().forPath(PushService::UnsubscribePath).size(), 1u);
    // A resync while pushes are off must not subscribe NX2.
    manager.updatePushStatusAllMyFlights();
    settle();
    EXPECT_TRUE(push.subscriptions().empty());

    manager.setPushStatus(true);
    EXPECT_EQ(announced, true);
    // This resync finds NX2 among the tracked flights, without a record, and makes the record and
    // the subscription. NX1 is no longer tracked and stays out.
    manager.updatePushStatusAllMyFlights();
    settle();
    EXPECT_EQ(subscribedFlights(push), std::set<std::string>{"NX2"});
    EXPECT_TRUE(allConfirmed());
}

TEST_F(NotificationManagerTest, ANewDeviceTokenIsSentAtTheNextResync)
{
    deliverDeviceToken();
    track("NX1");
    settle();
    const foundation::Bytes newToken(32, 0xab);
    // A new token turns confirmed records into unconfirmed ones but sends nothing yet; the notice
    // below brings about the resync.
    manager.setDeviceToken(newToken);
    EXPECT_FALSE(allConfirmed());
    foundation::NotificationCenter::defaultCenter().post("UIApplicationWillEnterForegroundNotification");
    settle();
    auto held = push.subscriptions();
    // Still one subscription: the new token replaces the old one at the service and does not add a
    // second entry.
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].pushServiceToken, hex(newToken));
    EXPECT_EQ(held[0].pushServiceToken.size(), 64u);
    EXPECT_TRUE(allConfirmed());
}

// The first launch of RecordsAndDefaultsOutliveARestart, run in a process of its own.
TEST(NotificationManagerRestart, DISABLED_FirstLaunch)
{
    // This test does not use the fixture, so it makes no directory or server of its own beside
    // those of the process that starts it. The DISABLED_ prefix keeps it out of ordinary runs.
    foundation::RunLoop::main();
    deliverDeviceToken();
    track("NX1");
    track("NX2", 22, false);
    // Both requests have to be answered before the process ends.
    settle();
}

TEST_F(NotificationManagerTest, RecordsAndDefaultsOutliveARestart)
{
    // Nothing of the app has been made in this process yet: it plays the second launch.
    push.setRefusing(PushService::Endpoint::Subscribe, true);
    // Starts this same test program, limited to the one test. The last argument is needed because
    // that test's name marks it as disabled.
    std::vector<std::string> arguments{"/proc/self/exe", "--gtest_filter=NotificationManagerRestart.DISABLED_FirstLaunch",
                                       "--gtest_also_run_disabled_tests"};
    // posix_spawn wants writable, null-terminated strings and a null pointer at the end. The
    // pointers lead into arguments, which must stay unchanged until the call.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code can be read only when the child ended normally, hence the order of the two
    // checks.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto refused = standin.server().requestLog().forPath(PushService::SubscribePath);
    // Shows that the child really ran its test and that both subscriptions were refused, which
    // leaves two unconfirmed records for the second launch.
    ASSERT_EQ(refused.size(), 2u);
    push.setRefusing(PushService::Endpoint::Subscribe, false);

    // The launch: resync at once, the token arrives later.
    manager.updatePushStatusAllMyFlights();
    // The resync has already run without a token, so its subscriptions wait and are sent when the
    // token arrives.
    deliverDeviceToken();
    settle();
    auto held = push.subscriptions();
    ASSERT_EQ(held.size(), 2u);
    // The child's first request is the measure: the second launch has to send the same identifier
    // and token.
    auto first = nlohmann::json::parse(refused[0].body);
    for (const PushSubscription& subscription : held) {
        EXPECT_EQ(subscription.applicationIdentifier, first["applicationIdentifier"].get<std::string>());
        EXPECT_EQ(subscription.pushServiceToken, first["pushServiceToken"].get<std::string>());
    }
    EXPECT_TRUE(allConfirmed());
    EXPECT_EQ(StorageManager::sharedStorageManager().getAllMyFlights()->size(), 2u);
}

} // namespace
