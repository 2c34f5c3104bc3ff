/*
 * Exercises the static helpers of MyFlightPushRequest from the inside out. Two table-driven tests
 * feed raw values to the token encoder and the reply parser, and need no storage. The last test
 * inserts records in the shared store, turns them into request fields, then builds a subscribe and
 * an unsubscribe operation from the same record and compares what each carries. Its steps are
 * ordered: the operations are checked against the record's saved values and object ID.
 */
#include "flights/MyFlightPushRequest.h"

#include "core/StorageManager.h"
#include "flights/NotificationManager.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

namespace {

std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(MyFlightPushRequestTest, TheDeviceTokenIsHexEncodedWhole)
{
    // The bytes run from 0x00 to 0x1f, so the first sixteen show that a leading zero is kept (0x0a
    // becomes "0a") and the rising sequence shows that byte order is kept.
    foundation::Bytes counting(32);
    for (std::size_t i = 0; i < counting.size(); ++i)
        counting[i] = std::uint8_t(i);
    // The 33-byte token must give 66 characters, so an encoder that stops at 32 bytes fails here.
    // An empty token gives no value at all, not an empty string.
    struct Case {
        foundation::Bytes token;
        std::optional<std::string> expected;
    } cases[] = {
        {counting, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"},
        {{0xab, 0x01, 0xff}, "ab01ff"},
        {foundation::Bytes(33, 0xf0), repeated("f0", 33)},
        {{}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyFlightPushRequest::_utf8DeviceTokenEncodeing(c.token), c.expected) << c.token.size();
}

// Only a whole-number statusCode is the service's verdict; anything else confirms nothing.
TEST(MyFlightPushRequestTest, OnlyAnIntegerStatusCodeIsAVerdict)
{
    // A negative integer is still a verdict, while 200.0 is refused although it equals a whole
    // number. 18446744073709551615 is 2^64-1, too big for a signed long, and must be rejected, not
    // wrapped to -1. A wrong root type or text that isn't JSON also ends in nullopt.
    struct Case {
        const char* body;
        std::optional<long> expected;
    } cases[] = {
        {R"({"statusCode":200})", 200},
        {R"({"statusCode":201,"message":"ok"})", 201},
        {R"({"statusCode":-1})", -1},
        {R"({"statusCode":200.5})", std::nullopt},
        {R"({"statusCode":200.0})", std::nullopt},
        {R"({"statusCode":1e300})", std::nullopt},
        {R"({"statusCode":18446744073709551615})", std::nullopt},
        {R"({"statusCode":"200"})", std::nullopt},
        {R"({"status":200})", std::nullopt},
        {R"([200])", std::nullopt},
        {"200", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyFlightPushRequest::statusCodeFromReply(c.body), c.expected) << c.body;
}

TEST(MyFlightPushRequestTest, FieldsCarryTheRecordsIdentityAndTheDayInTheServicesForm)
{
    // Declared first so that it is destroyed last, after the records and operations below.
    testsupport::TempAppDir dir;
    foundation::RunLoop::main();
    store::Context& context = StorageManager::sharedStorageManager().managedObjectContext();
    auto record = std::dynamic_pointer_cast<MyFlightNotification>(context.insert("MyFlightNotification"));
    record->setValue("flightId", "NX1");
    record->setValue("direction", "A");
    record->setValue("scheduleTime", "20261231");
    StorageManager::sharedStorageManager().saveContext();

    auto fields = MyFlightPushRequest::requestDataForFlight(*record);
    EXPECT_EQ(fields["schedule"], "2026-12-31");
    EXPECT_EQ(fields["flightId"], "NX1");
    EXPECT_EQ(fields["direction"], "A");
    // Only the length is checked, as the value isn't known beforehand. The second call must return
    // the same identifier, so it can't be made afresh for each request.
    EXPECT_EQ(fields["applicationIdentifier"].size(), 36u);
    EXPECT_EQ(MyFlightPushRequest::requestDataForFlight(*record)["applicationIdentifier"], fields["applicationIdentifier"]);

    // A record with nothing set leaves its keys out of the fields; they are not sent with empty
    // values.
    auto bare = std::dynamic_pointer_cast<MyFlightNotification>(context.insert("MyFlightNotification"));
    auto some = MyFlightPushRequest::requestDataForFlight(*bare);
    for (const char* absent : {"flightId", "direction", "schedule"})
        EXPECT_FALSE(some.contains(absent)) << absent;

    // No token yet: the subscription waits without one; an unsubscription never asks for it.
    auto subscribe = MyFlightPushRequest::addFlightNotificationOperationForFlight(record, 5);
    ASSERT_TRUE(subscribe);
    EXPECT_TRUE(subscribe->requestedStatus());
    EXPECT_EQ(subscribe->fields().at("gracePeriod"), "5");
    EXPECT_EQ(subscribe->fields().at("language"), "en");
    EXPECT_FALSE(subscribe->fields().contains("pushServiceToken"));
    // The token reaches an operation that already exists: its fields gain the hex text after
    // creation, without a new request being built.
    subscribe->setDeviceToken(foundation::Bytes{0x0a});
    EXPECT_EQ(subscribe->fields().at("pushServiceToken"), "0a");

    auto unsubscribe = MyFlightPushRequest::removeFlightNotificationOperationForFlight(record);
    ASSERT_TRUE(unsubscribe);
    EXPECT_FALSE(unsubscribe->requestedStatus());
    // The operation carries the record's object ID, which ties it to the stored flight.
    EXPECT_EQ(unsubscribe->myFlightNotificationID(), record->objectID());
    EXPECT_FALSE(unsubscribe->fields().contains("language"));
    EXPECT_FALSE(MyFlightPushRequest::removeFlightNotificationOperationForFlight(nullptr));
}

} // namespace
