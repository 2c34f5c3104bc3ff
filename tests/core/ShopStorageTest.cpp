/*
 * Feeds small XML lists of shops and promotions to the shared StorageManager and reads back what
 * it stored. The fixture's helpers build entries as text, wrap them in a root element, parse them
 * and hand the matching nodes to the importers. Results are then checked through the manager's
 * getters, through record counts in its context and through a sorted text dump. A shop import
 * replaces the shops before it, while a promotion import merges by picture address, so the order
 * of imports within a case matters. The last two cases import on workers while the main run loop
 * turns.
 */
#include "core/StorageManager.h"

#include "core/CoreDataUtils.h"
#include "core/Openhour_Shop.h"
#include "core/Product_Shop.h"
#include "platform/foundation/RunLoop.h"
#include "platform/xml/Document.h"
#include "platform/store/SaveBatch.h"
#include "standin/AirportListService.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/ReplyShapes.h"
#include "tests/support/StoreSaves.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>

namespace {

class ShopStorageTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the directory is set up before the shared
    // manager is asked for its context.
    testsupport::TempAppDir dir;
    StorageManager& storage = StorageManager::sharedStorageManager();
    store::Context& context = storage.managedObjectContext();

    // The parse result is dereferenced without a check, so the entries must be well-formed XML.
    static xml::Document list(const std::string& root, const std::string& entries)
    {
        return *xml::Document::parse("<" + root + ">" + entries + "</" + root + ">");
    }
    // The texts go in unescaped: a caller writes entities itself and passes further child elements
    // ready-made in the last argument.
    static std::string shop(const std::string& id, const std::string& name, const std::string& more = "")
    {
        return "<shop><id>" + id + "</id><name>" + name + "</name>" + more + "</shop>";
    }
    // The store id and price are the same in each entry, so a lookup by title and store "7" is
    // decided by the title alone.
    static std::string promotion(const std::string& imageurl, const std::string& title)
    {
        return "<product><imageurl>" + imageurl + "</imageurl><title>" + title +
               "</title><storeid>7</storeid><price>199</price></product>";
    }
    // The parsed document is held in a local so that it outlives the import reading its nodes.
    void importShops(const std::string& entries)
    {
        auto document = list("shoplist", entries);
        storage.setShopDataFromXml(document.xpath("//shoplist/shop"));
    }
    // Promotions sit three levels deep, which list() with its single root can't express. An empty
    // string still parses and gives the importer no product nodes.
    void mergePromotions(const std::string& entries)
    {
        auto document = *xml::Document::parse("<nicepricelist><niceprice><products>" + entries +
                                              "</products></niceprice></nicepricelist>");
        storage.setPromotionDataFromXml(document.xpath("//nicepricelist/niceprice/products/product"));
    }
    // Counts records of the entity itself, not through a shop, so an hour or product that lost its
    // shop would still show up here.
    std::size_t count(const char* entity) { return CoreDataUtils::countForEntityNamed(entity, context); }
    // Every stored shop, opening hour, product and promotion as a line of its values, sorted.
    std::vector<std::string> storedLists()
    {
        std::vector<std::string> lines;
        // Joins the attributes with a bar after each one. Shop 101 of type 2 and location 2 starts
        // as "101|2|2|". A null prints as "null" and an empty string as nothing before its bar, so
        // the two stay distinct in a comparison.
        auto line = [&](const store::Object& record, std::initializer_list<const char*> attributes) {
            std::string out;
            for (const char* attribute : attributes) {
                const foundation::Value& value = record.value(attribute);
                out += (value.isString() ? *value.string() : value.isNull() ? "null" : std::to_string(value.integerValue())) + "|";
            }
            lines.push_back(std::move(out));
        };
        // A failed fetch counts as no shops. Hours and products are reached through their shop
        // here, so their lines show that the links were stored too.
        for (const auto& shop : CoreDataUtils::as<Shop>(context.fetch({"Shop"}).value_or(std::vector<store::ObjectRef>{}))) {
            line(*shop, {"id", "type", "location", "name", "descr", "category", "phone", "location_image", "logo", "thumbnail"});
            for (const auto& hour : shop->openhour())
                line(*hour, {"order", "day", "time"});
            for (const auto& product : shop->product())
                line(*product, {"name", "logo", "descr", "image"});
        }
        for (const auto& promotion : storage.getPromotion().value_or(std::vector<PromotionRef>{}))
            line(*promotion, {"imageurl", "title", "category", "storeid", "niceprice", "price", "isdutyfree", "descr",
                              "url", "linktext", "storename"});
        // The shop fetch asks for no order, so sorting is what makes two dumps comparable line by
        // line.
        std::ranges::sort(lines);
        return lines;
    }
    // Keyed by picture address: two records with the same address would collapse into one entry,
    // so this map alone can't prove that there are no duplicates.
    std::map<std::string, bool> promotionsSeen()
    {
        std::map<std::string, bool> seen;
        for (const auto& promotion : storage.getPromotion().value_or(std::vector<PromotionRef>{}))
            seen[promotion->imageurl()] = promotion->watched();
        return seen;
    }
};

TEST_F(ShopStorageTest, ShopEntriesAreStoredAsTheTablesSay)
{
    // No value means that the store holds no shop; once shops exist, a search without a match
    // gives an empty list instead, as the end of this case shows.
    EXPECT_FALSE(storage.getShopsForType(2, 1)) << "no shop at all";
    storetest::LogCapture log;
    // The parser turns "&amp;#39;" into the text "&#39;", yet the name expected below is an
    // apostrophe, so the import has to decode entities a second time.
    importShops(shop("1", "&amp;#39;", "<type>Butikk</type><location>Innland</location>") +
                shop("2", "", "<type>Butikk</type><location>Innland</location>") +
                shop("3", "Kiosk", "<type>Kiosk</type><location>Taket</location>") +
                shop("4", "Kafé", "<type>Serveringssted</type><location>Ankomst</location>"
                                  "<locationimage><large>l.png</large><small>s.png</small></locationimage>") +
                shop("5", "Bare stor", "<type>Butikk</type><location>Utland</location>"
                                       "<locationimage><large>l.png</large></locationimage>") +
                "<shop><name>Uten id</name></shop><shop><id>7</id></shop>");

    // The words become numbers: Serveringssted 1, Butikk 2, Kiosk 3, and Innland 1, Utland 2,
    // Ankomst 3. Taket is not a known place and leaves the location null while the shop is still
    // stored. The small picture is preferred and the large one is used when it stands alone.
    struct Case {
        int id;
        const char* name;
        std::optional<std::int64_t> type, location;
        const char* locationImage;
    } cases[] = {
        {1, "'", 2, 1, ""},
        {3, "Kiosk", 3, std::nullopt, ""},
        {4, "Kafé", 1, 3, "s.png"},
        {5, "Bare stor", 2, 2, "l.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ShopRef stored = storage.getShopById(c.id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->name(), c.name);
        EXPECT_EQ(stored->type(), c.type);
        EXPECT_EQ(stored->location(), c.location);
        EXPECT_EQ(stored->location_image(), c.locationImage);
        EXPECT_EQ(stored->phone(), "") << "a missing child leaves its attribute empty";
    }
    // Seven entries went in; shop 2, the one without an id and shop 7 drop out.
    EXPECT_EQ(count("Shop"), 4u) << "empty name, no id and no name are not stored";
    EXPECT_FALSE(storage.hasInShop("2"));
    // An id given as text must find the same record as the number.
    EXPECT_EQ(storage.getShopById(foundation::Value("4"))->name(), "Kafé");
    EXPECT_TRUE(log.contains("shop without id"));
    EXPECT_TRUE(log.contains("shop without name"));

    // Shops 1 and 5 are both of type 2, but shop 5 has location 2, so one match remains.
    auto shopsOfKind = storage.getShopsForType(2, 1);
    ASSERT_TRUE(shopsOfKind);
    ASSERT_EQ(shopsOfKind->size(), 1u);
    EXPECT_EQ((*shopsOfKind)[0]->name(), "'");
    // Shop 3 is the one shop of type 3. Its location is null, which must not be taken for 0
    // either.
    for (int location : {0, 1, 2, 3}) {
        auto found = storage.getShopsForType(3, location);
        ASSERT_TRUE(found);
        EXPECT_TRUE(found->empty()) << "the shop of an unknown place is found by no location";
    }
}

TEST_F(ShopStorageTest, AnImportReplacesTheShopsWithTheirHoursAndProducts)
{
    const std::string hours = "<openinghours><openinghour><day>Man-fre</day><time>06-22</time></openinghour>"
                              "<openinghour><day>Lør</day></openinghour></openinghours>";
    const std::string products = "<products><product><productname>Kaffe</productname><logo>k.png</logo>"
                                 "<description>Varm</description><productimage>kaffe.png</productimage></product>"
                                 "</products>";
    importShops(shop("1", "Bakeri", hours + products) + shop("2", "Bokhandel"));
    ShopRef bakery = storage.getShopById(1);
    ASSERT_TRUE(bakery);
    auto stored = bakery->openhour();
    ASSERT_EQ(stored.size(), 2u);
    // Keyed by the stored order, counted from 0 as the hours are listed, so the check doesn't
    // depend on the sequence in which the relationship returns them.
    std::map<std::int64_t, std::pair<std::string, std::string>> byOrder;
    for (const auto& hour : stored)
        byOrder[hour->order()] = {hour->day(), hour->time()};
    EXPECT_EQ(byOrder[0], std::make_pair(std::string("Man-fre"), std::string("06-22")));
    EXPECT_EQ(byOrder[1], std::make_pair(std::string("Lør"), std::string()));
    ASSERT_EQ(bakery->product().size(), 1u);
    EXPECT_EQ(bakery->product()[0]->image(), "kaffe.png");
    EXPECT_EQ(bakery->product()[0]->descr(), "Varm");

    // A shop listed twice is one record: the later hours replace the earlier ones (none is left
    // behind without its shop), the products of both stay.
    importShops(shop("1", "Bakeri", hours + products) + shop("1", "Bakeriet", hours + products));
    // The import before this one also stored shop 2; a count of one shows that it was cleared.
    EXPECT_EQ(count("Shop"), 1u);
    EXPECT_EQ(storage.getShopById(1)->name(), "Bakeriet");
    // The two entries bring four hours, of which the last two remain.
    EXPECT_EQ(count("Openhour_Shop"), 2u);
    // Each entry brings one product and neither replaces the other, although they are identical.
    EXPECT_EQ(count("Product_Shop"), 2u);

    storage.clearShops();
    EXPECT_EQ(count("Shop") + count("Openhour_Shop") + count("Product_Shop"), 0u);
}

TEST_F(ShopStorageTest, PromotionsMergeByPictureAndKeepTheirSeenMark)
{
    storetest::LogCapture log;
    mergePromotions(promotion("a.jpg", "A") + promotion("b.jpg", "B") + promotion("b.jpg", "B2") +
                    "<product><title>No picture</title></product>");
    EXPECT_EQ(promotionsSeen(), (std::map<std::string, bool>{{"a.jpg", false}, {"b.jpg", false}}));
    EXPECT_EQ(storage.getNewPromotionCount(), 2u) << "a picture listed twice counts once";
    EXPECT_TRUE(storage.hasPromoWithTitle("B2", "7")) << "the later entry wins";
    EXPECT_FALSE(storage.hasPromoWithTitle("B", "7"));
    EXPECT_TRUE(log.contains("promotion without imageurl"));

    // Marks the stored promotions as seen, which takes the count of new ones from 2 to 0.
    storage.setWathPromotion();
    EXPECT_EQ(storage.getNewPromotionCount(), 0u);

    // a.jpg is updated in place, so it takes the new title but keeps its mark; b.jpg is no longer
    // listed and goes; c.jpg arrives unseen and is the one new promotion.
    mergePromotions(promotion("a.jpg", "A again") + promotion("c.jpg", "C"));
    EXPECT_EQ(promotionsSeen(), (std::map<std::string, bool>{{"a.jpg", true}, {"c.jpg", false}}));
    EXPECT_EQ(storage.getNewPromotionCount(), 1u);
    EXPECT_TRUE(storage.hasPromoWithTitle("A again", "7"));

    mergePromotions("");
    EXPECT_FALSE(storage.getPromotion()) << "an empty list deletes every promotion";
}

// The airport service's lists as it lays them out, every value between line breaks: the same shops,
// hours, products and promotions as the tidy lists, the promotions merged onto the same records.
TEST_F(ShopStorageTest, IndentedListsStoreWhatTheTidyListsStore)
{
    const std::string shops = standin::AirportListService::defaultShops("en");
    const std::string promotions = standin::AirportListService::defaultPromotions("en", "");
    // The shops are replaced on each call, but the promotions of the call before are still there
    // to be merged onto.
    auto import = [&](const std::string& shopList, const std::string& promotionList) {
        storage.setShopDataFromXml(xml::Document::parse(shopList)->xpath("//shoplist/shop"));
        storage.setPromotionDataFromXml(
            xml::Document::parse(promotionList)->xpath("//nicepricelist/niceprice/products/product"));
        return storedLists();
    };
    const auto tidy = import(shops, promotions);
    // These checks show that the tidy import really stored something; otherwise two empty dumps
    // would compare equal below.
    ShopRef dutyFree = storage.getShopById(101);
    ASSERT_TRUE(dutyFree);
    EXPECT_EQ(dutyFree->type(), 2);
    EXPECT_EQ(dutyFree->location(), 2);
    EXPECT_EQ(storage.getPromotion()->size(), 6u);
    for (const auto& shape : testsupport::IndentedShapes) {
        SCOPED_TRACE(shape.name);
        // A line break left in a stored value would change its line, and one left in a picture
        // address would also break the match with the existing record.
        EXPECT_EQ(import(testsupport::shaped(shops, shape), testsupport::shaped(promotions, shape)), tidy);
    }
    // The store lives as long as the process: the cases after this one start without these lists.
    storage.clearShops();
    storage.clearPromotion();
}

TEST_F(ShopStorageTest, AMalformedListImportedOnWorkersSavesItsGoodEntriesOnce)
{
    // Entries missing children of every kind, and a good one between them.
    const std::string entries = "<shop/>" + shop("1", "God butikk", "<type>Butikk</type>") +
                                "<shop><id>2</id><openinghours><openinghour/></openinghours></shop>" +
                                shop("3", "Uten detaljer", "<locationimage/><products><product/></products>"
                                                           "<openinghours><openinghour/></openinghours>");
    // The workers use these documents and node lists by reference, so they must outlive all four
    // jobs.
    auto document = list("shoplist", entries);
    auto shops = document.xpath("//shoplist/shop");
    auto promotions = list("products", promotion("x.jpg", "X") + "<product/><product><imageurl/></product>");
    auto promotionEntries = promotions.xpath("//product");

    // Two imports of each list at once: they must not interleave.
    std::atomic<int> finished{0};
    for (int i = 0; i < 2; ++i) {
        foundation::dispatchGlobal([&] {
            storage.setShopDataFromXml(shops);
            ++finished;
        });
        foundation::dispatchGlobal([&] {
            storage.setPromotionDataFromXml(promotionEntries);
            ++finished;
        });
    }
    // Turning the main run loop, rather than blocking on the workers, lets work they pass to the
    // main thread be carried out.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return finished == 4; }, 30));

    // Entries 1 and 3 have both id and name. Interleaved imports could have stored them twice,
    // giving 4.
    EXPECT_EQ(count("Shop"), 2u);
    EXPECT_EQ(storage.getShopById(1)->type(), 2);
    ShopRef bare = storage.getShopById(3);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->location_image(), "");
    // An hour without children is still stored, with empty values.
    ASSERT_EQ(bare->openhour().size(), 1u);
    EXPECT_EQ(bare->openhour()[0]->day(), "");
    // A product without an imageurl element is skipped, but one whose element is empty is stored
    // under the empty address.
    EXPECT_EQ(promotionsSeen(), (std::map<std::string, bool>{{"", false}, {"x.jpg", false}}));
}

// Long lists imported on a worker reach the file a batch at a time (each save is written on the
// main thread, which must never stall for a frame): the clear before a shop list, the list itself,
// and the promotions a merge deletes.
TEST_F(ShopStorageTest, LongListsImportedOnAWorkerAreSavedInBatches)
{
    const std::string hours = "<openinghours><openinghour><day>Man-fre</day></openinghour>"
                              "<openinghour><day>Lør</day></openinghour></openinghours>";
    std::string shops, promotions;
    for (int i = 0; i < 400; ++i) {
        shops += shop(std::to_string(i), "Butikk " + std::to_string(i), hours);
        promotions += promotion(std::to_string(i) + ".jpg", "Tilbud");
    }
    // Cleared before the saves are watched, so that records left by earlier cases don't enter the
    // counts below.
    storage.clearShops();
    storage.clearPromotion();
    testsupport::StoreSaves saves(context);
    std::atomic<bool> done{false};
    foundation::dispatchGlobal([&] {
        importShops(shops);
        importShops(shops); // clears the first list
        mergePromotions(promotions);
        mergePromotions(""); // deletes them all
        done = true;
    });
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return done.load(); }, 60));

    // A batch ends with the record that fills it, along with that record's hours.
    EXPECT_LE(saves.largest(), store::SaveBatch::MaxSize + 2);
    EXPECT_GT(saves.count(), 4u) << "written a batch at a time";
    // Each pass touches 400 shops and 800 hours, so three passes make 1200 and 2400; a record
    // saved twice would raise these totals.
    EXPECT_EQ(saves.written("Shop"), 3 * 400u) << "inserted, deleted, inserted";
    EXPECT_EQ(saves.written("Openhour_Shop"), 3 * 800u);
    EXPECT_EQ(count("Shop"), 400u);
    // The last shop of the list shows that the final batch, which need not be full, was kept as
    // well.
    EXPECT_EQ(storage.getShopById(399)->openhour().size(), 2u);
    EXPECT_FALSE(storage.getPromotion());
    storage.clearShops();
}

} // namespace
