/*
 * Tests the records StorageManager keeps besides flights: timed messages, parking prices,
 * shopping-list items and their locks, together with the fixed taxi and rental phone lists. Each
 * test writes through the storage calls or the managed context and reads back through the lookups,
 * with entity counts showing what is really stored. Message lists are cleaned while they are read,
 * so the order of calls matters there. Several list getters answer with no value instead of an
 * empty list when nothing is stored.
 */
#include "core/StorageManager.h"
#include "tests/core/CoreTestSupport.h"

#include "core/CoreDataUtils.h"
#include "platform/services/Analytics.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <functional>

#include <fstream>
#include <set>

namespace {

using coretest::homeTime;

// dir and clock are declared first so that they exist before the shared manager and its context
// are fetched.
class RecordStorageTest : public ::testing::Test {
protected:
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{homeTime(2026, 12, 16, 10, 30)};
    StorageManager& storage = StorageManager::sharedStorageManager();
    store::Context& context = storage.managedObjectContext();

    std::size_t count(const char* entity) { return CoreDataUtils::countForEntityNamed(entity, context); }
    // A set ignores the order of the messages but also merges equal titles, so the tests compare
    // entity counts as well.
    static std::set<std::string> titles(const std::vector<NotificationRef>& messages)
    {
        std::set<std::string> found;
        for (const auto& message : messages)
            found.insert(message->title());
        return found;
    }
};

// A message is kept while start <= now <= end, and is actual only when both comparisons are
// strict; a missing bound is open. Offset 0 therefore gives a message that is kept but not yet, or
// no longer, actual. One that has not started is deleted just like one that is over.
TEST_F(RecordStorageTest, MessagesOutsideTheirSpanGoAndOnlyStartedOnesAreActual)
{
    EXPECT_FALSE(storage.getMessages()) << "no message at all";
    const foundation::Date now = clock.now();
    const double hour = 3600;
    struct Case {
        const char* title;
        std::optional<double> start, end; // from now
        bool kept, actual;
    } cases[] = {
        {"always", std::nullopt, std::nullopt, true, true},
        {"starts now", 0, std::nullopt, true, false},
        {"ends now", std::nullopt, 0, true, false},
        {"running", -hour, hour, true, true},
        {"not yet", hour, std::nullopt, false, false},
        {"over", -2 * hour, -hour, false, false},
    };
    std::set<std::string> kept, actual;
    for (const Case& c : cases) {
        foundation::Dictionary data{{"title", c.title}, {"message", "Tekst"}, {"publish", now}};
        // An absent bound is left out of the dictionary altogether, which is how an open-ended
        // message is described.
        if (c.start)
            data["start"] = now.addingTimeInterval(*c.start);
        if (c.end)
            data["end"] = now.addingTimeInterval(*c.end);
        auto added = storage.addMessageWithData(data);
        ASSERT_TRUE(added);
        EXPECT_EQ(storage.getMessageWithData(data), added);
        if (c.kept)
            kept.insert(c.title);
        if (c.actual)
            actual.insert(c.title);
    }
    // The title exists but the text differs: every field passed in has to match. Fields left out
    // are not compared, so the later lookups by title alone succeed.
    EXPECT_FALSE(storage.getMessageWithData({{"title", "always"}, {"message", "Annen tekst"}}));

    // Read before getMessages, while the expired and future messages are still stored, so
    // actualMessages has to filter them out itself.
    EXPECT_EQ(titles(storage.actualMessages()), actual);
    auto remaining = storage.getMessages();
    ASSERT_TRUE(remaining);
    EXPECT_EQ(titles(*remaining), kept);
    // Reading the list deleted the two messages outside their span from the store: six were added
    // and four remain.
    EXPECT_EQ(count("Notification"), kept.size());

    EXPECT_EQ(titles(storage.unreadActualMessages()), actual) << "never marked counts as unread";
    storage.markAllActualAsWatched();
    EXPECT_TRUE(storage.unreadActualMessages().empty());
    EXPECT_FALSE(storage.getMessageWithData({{"title", "starts now"}})->watched()) << "only actual ones are marked";

    storage.removeMessage(storage.getMessageWithData({{"title", "always"}}));
    EXPECT_EQ(count("Notification"), kept.size() - 1);
    storage.clearMessages();
    EXPECT_FALSE(storage.getMessages());

    // One second past its end is enough for removal. The clean-up empties the store during the
    // read, and the answer is the same as when it was empty from the start.
    storage.addMessageWithData(foundation::Dictionary{{"title", "ended"}, {"end", now.addingTimeInterval(-1)}});
    EXPECT_FALSE(storage.getMessages()) << "a clean-up that leaves no message answers as for none";
    EXPECT_EQ(count("Notification"), 0u);
}

TEST_F(RecordStorageTest, ParkingPricesAreKeptPerZoneName)
{
    EXPECT_FALSE(storage.getParkingZonesDetails());
    storage.setParkingZone(foundation::Dictionary{{"zone", "P1"}, {"hour", "40"}, {"week1", "700"}, {"type", 3}});
    // The second call for P1 updates the existing record, which is why two zones are counted after
    // three calls. It has no week1, so the old 700 must be cleared, not kept beside the new hourly
    // price.
    storage.setParkingZone(foundation::Dictionary{{"zone", "P1"}, {"hour", "45"}});
    storage.setParkingZone(foundation::Dictionary{{"zone", "P2"}, {"hour", "20"}});
    EXPECT_EQ(storage.getParkingZonesDetails()->size(), 2u);
    auto p1 = storage.getParkingZoneDetailsByName("P1");
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->value("pricePerHour"), foundation::Value("45"));
    EXPECT_TRUE(p1->value("pricePer1Week").isNull()) << "every price is rewritten";
    storage.clearParkingZones();
    EXPECT_FALSE(storage.getParkingZoneDetailsByName("P1"));

    // The first text is the name the record is looked up by; the next two come back as pAccess and
    // pType.
    ParkingInfoPoint point{"Korttid", "2 min", "Foran terminalen", "60", "400", "", "", ""};
    storage.setParkingZoneiPhone(point);
    point.mPerHour = "65";
    storage.setParkingZoneiPhone(point);
    ASSERT_EQ(storage.getParkingZonesDetailsiPhone()->size(), 1u);
    auto phone = storage.getParkingZoneDetailsByNameiPhone("Korttid");
    EXPECT_EQ(phone->value("pricePerHour"), foundation::Value("65"));
    EXPECT_EQ(phone->value("pAccess"), foundation::Value("2 min"));
    EXPECT_EQ(phone->value("pType"), foundation::Value("Foran terminalen"));
    // The phone variant has its own records: storing a point adds nothing to the zones cleared
    // above.
    EXPECT_EQ(count("Parking_Zone"), 0u);
}

// The product code is read out of the item's JSON and kept as text, so 1042 becomes "1042". JSON
// without a code, with an array or bare number at the top, or that does not parse still gives a
// stored item, just without a product_id.
TEST_F(RecordStorageTest, ShoppingListItemsTakeTheProductCodeAsText)
{
    EXPECT_FALSE(storage.getShoppingList());
    struct Case {
        const char* json;
        std::optional<std::string> productId;
    } cases[] = {
        {R"({"code":"A-17","name":"Parfyme"})", "A-17"},
        {R"({"code":1042})", "1042"},
        {R"({"code":12.5})", "12.5"},
        {R"({"name":"no code"})", std::nullopt},
        {R"([{"code":"A-17"}])", std::nullopt},
        {"42", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        storage.addElementToShopingList("store-1", 2, c.json);
        auto items = storage.getShoppingList();
        ASSERT_TRUE(items);
        // New items come last, so the back of the list is the one just added.
        const auto& item = items->back();
        EXPECT_EQ(item->value("json"), foundation::Value(c.json));
        EXPECT_EQ(item->value("store_type"), foundation::Value(2));
        if (c.productId)
            EXPECT_EQ(item->value("product_id"), foundation::Value(*c.productId));
        else
            EXPECT_TRUE(item->value("product_id").isNull());
    }
    EXPECT_EQ(storage.countProducts(), std::size(cases));

    // The id is passed as a number but stored as text; the lookup must convert it before
    // comparing.
    EXPECT_TRUE(storage.productInTheNote(foundation::Dictionary{{"product_id", 1042}, {"store_id", "store-1"}}));
    EXPECT_TRUE(storage.productInTheNote(foundation::Dictionary{{"product_id", "A-17"}, {"store_id", "store-1"}}));
    EXPECT_FALSE(storage.productInTheNote(foundation::Dictionary{{"product_id", "A-17"}, {"store_id", "store-2"}}));

    // Store-1 now holds A-17 twice, once from the table and once from the next call, and store-2
    // holds it once. The delete must take both copies from store-1 and leave the other store
    // alone.
    storage.addElementToShopingList("store-2", 1, R"({"code":"A-17"})");
    storage.addElementToShopingList("store-1", 2, R"({"code":"A-17"})");
    storage.deleteProductFromShopingList("store-1", "A-17");
    EXPECT_FALSE(storage.productInTheNote(foundation::Dictionary{{"product_id", "A-17"}, {"store_id", "store-1"}}))
        << "every copy goes";
    EXPECT_EQ(storage.getShoppingList("store-2")->size(), 1u);

    std::ifstream events(services::Analytics::logFile());
    std::size_t added = 0;
    for (std::string line; std::getline(events, line);)
        added += line.find("DUTY_FREE_ITEM_ADDED_TO_NOTES") != std::string::npos;
    // One event per added item, also for those without a usable code: seven from the table and two
    // added later.
    EXPECT_EQ(added, std::size(cases) + 2);

    storage.deleteAllProducts();
    EXPECT_EQ(storage.countProducts(), 0u);
}

TEST_F(RecordStorageTest, ShoppingListLocksExistOnlyOnStoredRecords)
{
    const foundation::Dictionary product{{"store_id", "s"}, {"product_id", "p"}};
    EXPECT_FALSE(storage.getLockForProduct(product)) << "the usual store holds no Shopping_list record";
    // Setting a lock on a product without a record does nothing; in particular it does not create
    // one.
    storage.setLockForProduct(product, "1");
    EXPECT_EQ(count("Shopping_list"), 0u);

    // Inserted directly, since setting a lock never makes the record it needs.
    auto record = context.insert("Shopping_list");
    record->setValue("store_id", "s");
    record->setValue("product_id", "p");
    storage.saveContext();
    // A record whose lock was never set gives the same answer as no record.
    EXPECT_FALSE(storage.getLockForProduct(product));
    storage.setLockForProduct(product, "1");
    EXPECT_EQ(storage.getLockForProduct(product), "1");
    EXPECT_FALSE(storage.getLockForProduct({{"store_id", "other"}}));
}

// The getters are wrapped in lambdas so each can be called repeatedly and its results compared.
TEST_F(RecordStorageTest, PhoneListsAreFixedAndFreshAtEveryCall)
{
    struct Case {
        std::function<foundation::Array()> list;
        const char* type;
        std::size_t rows;
    } cases[] = {{[&] { return storage.getTaxi(); }, "taxi", 10}, {[&] { return storage.getRentalCars(); }, "rental", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        foundation::Array first = c.list();
        ASSERT_EQ(first.size(), c.rows);
        for (const auto& row : first) {
            EXPECT_EQ(row["type"], foundation::Value(c.type));
            EXPECT_FALSE(row["title"].stringValue().empty());
            EXPECT_TRUE(row["phone"].stringValue().starts_with("+47 "));
        }
        // Changes the returned array in place. If calls shared one list, the new title would show
        // up in the next result.
        first[0].mutableDictionary()["title"] = "changed";
        EXPECT_NE(c.list()[0]["title"], foundation::Value("changed"));
        EXPECT_EQ(c.list(), c.list());
    }
}

} // namespace
