/*
 * Opens a store with the main model in a temporary folder and checks its entities, value types and
 * delete rules. The first test inserts one record of each listed entity, writes a text attribute
 * and reads it back, then saves with a date, a flag and a number set. The second links records,
 * deletes the owners and looks at what remains. Both start from the store the fixture opens.
 */
#include "core/MainStoreModel.h"

#include "platform/foundation/RunLoop.h"
#include "platform/store/Context.h"
#include "platform/store/Store.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

using foundation::Value;

namespace {

class MainStoreModelTest : public ::testing::Test {
protected:
    // ASSERT macros return from the function and cannot be used in a constructor, so a failed open
    // leaves m_store null and each test asserts it first.
    MainStoreModelTest()
    {
        foundation::RunLoop::main();
        auto opened = store::Store::open(m_folder.path() / "QXA.sqlite", MainStoreModel::make());
        EXPECT_TRUE(opened.has_value());
        if (opened)
            m_store = *opened;
    }

    // Declared before the store so that the store pointer is destroyed first, while the folder
    // object still exists.
    testsupport::TempAppDir m_folder;
    std::shared_ptr<store::Store> m_store;
};

} // namespace

TEST_F(MainStoreModelTest, HoldsEveryEntityOfTheMainStore)
{
    ASSERT_TRUE(m_store);
    auto& context = m_store->mainContext();
    const std::pair<const char*, const char*> samples[] = {
        {"Flight", "flight_date"}, {"MyFlight", "reference"}, {"Airport", "code"}, {"Airline", "name"},
        {"MyFlightNotification", "scheduleTime"}, {"Shop", "location_image"}, {"Openhour_Shop", "time"},
        {"Product_Shop", "image"}, {"Promotion", "storename"}, {"Notification", "message"},
        {"Parking_Zone", "pricePer3Weeks"}, {"Parking_ZoneiPhone", "pZoneName"}, {"Favorite_Product", "json"},
        {"Shopping_list", "lock"},
    };
    for (const auto& [entity, text] : samples) {
        auto record = context.insert(entity);
        ASSERT_TRUE(record) << entity;
        record->setValue(text, "x");
        EXPECT_EQ(record->value(text), Value("x")) << entity << "." << text;
    }
    // Nothing has been saved yet, so these fetches must also return records that are only pending
    // in the context.
    auto flight = context.fetch({"Flight"})->front();
    flight->setValue("schedule_time", foundation::Date::fromTimeIntervalSince1970(1714600000));
    auto notification = context.fetch({"MyFlightNotification"})->front();
    notification->setValue("synched", true);
    auto shop = context.fetch({"Shop"})->front();
    shop->setValue("id", 17);
    EXPECT_TRUE(context.save());
    // The flag was set as true and is compared with the number 1 after the save.
    EXPECT_EQ(notification->value("synched"), Value(1));
}

TEST_F(MainStoreModelTest, DeleteRulesKeepNotificationRecordsAndTakeShopDetailsAlong)
{
    ASSERT_TRUE(m_store);
    auto& context = m_store->mainContext();
    auto airport = context.insert("Airport");
    auto myFlight = context.insert("MyFlight");
    auto notification = context.insert("MyFlightNotification");
    auto flight = context.insert("Flight");
    myFlight->setRelatedOne("notification", notification);
    myFlight->addRelated("myFlightAirport", airport);
    flight->addRelated("flightAirport", airport);
    auto shop = context.insert("Shop");
    // Opening hours are linked from their own side and the product from the shop's; deleting the
    // shop must take both along.
    context.insert("Openhour_Shop")->setRelatedOne("shop", shop);
    shop->addRelated("product", context.insert("Product_Shop"));
    ASSERT_TRUE(context.save());

    context.deleteObject(myFlight);
    context.deleteObject(flight);
    context.deleteObject(shop);
    ASSERT_TRUE(context.save());
    // Drops the objects held in the context, so the checks below look at what was saved and not at
    // the instances used above.
    context.reset();

    auto notifications = context.fetch({"MyFlightNotification"});
    ASSERT_TRUE(notifications && notifications->size() == 1);
    // The notification outlives its flight and only loses the link to it. The airport likewise
    // stays, with both of its flight lists emptied.
    EXPECT_EQ(notifications->front()->relatedOne("myFlight"), nullptr);
    auto airports = context.fetch({"Airport"});
    ASSERT_TRUE(airports && airports->size() == 1);
    EXPECT_TRUE(airports->front()->related("flights").empty());
    EXPECT_TRUE(airports->front()->related("myFlights").empty());
    EXPECT_EQ(context.count("Openhour_Shop"), 0u);
    EXPECT_EQ(context.count("Product_Shop"), 0u);
}
