// Predicates through a to-one partner and case-insensitive text matches: SQL and in-memory
// matching agree, the text stays literal and bound, and bad keys are errors.

#include "StoreTestSupport.h"

using namespace storetest;
using store::FetchRequest;
using store::SortKey;

namespace {

class KeyPathPredicateTest : public StoreTest {
protected:
    // Shops and their hours: each hour's "order" names it; hour 9 has no shop.
    void seed(store::Context& context)
    {
        struct ShopSeed { Value name; std::vector<int> hours; };
        const ShopSeed shops[] = {
            {"Ærlig Café", {1, 2}}, {"STRASSE 5", {3}}, {"50% off_sale", {4}}, {"Kiosk", {5}}, {Value(), {6}},
        };
        for (const auto& s : shops) {
            auto shop = context.insert("Shop");
            shop->setValue("name", s.name);
            for (int order : s.hours) {
                auto hour = context.insert("Hour");
                hour->setValue("order", order);
                hour->setRelatedOne("shop", shop);
            }
        }
        // An hour without a partner has to answer like one whose shop has a null name:
        // equal("shop.name", Value()) gives {6, 9}, 6 through the nameless shop and 9 through the
        // missing one.
        context.insert("Hour")->setValue("order", 9);
    }

    // Sorting by "order" makes the result comparable with a literal list. A failed fetch is
    // reported by the EXPECT and then read as an empty list, so a case expecting {} cannot pass by
    // way of an error.
    static std::vector<int> orders(store::Context& context, const Predicate& predicate)
    {
        auto hours = context.fetch({"Hour", predicate, SortKey{"order"}});
        EXPECT_TRUE(hours.has_value());
        std::vector<int> result;
        for (const auto& hour : hours.value_or(std::vector<ObjectRef>{}))
            result.push_back(int(hour->value("order").integerValue()));
        return result;
    }
};

} // namespace

TEST_F(KeyPathPredicateTest, PartnerKeysAndTextMatchesAgreeInSqlAndInMemory)
{
    // Pasted into the SQL, this text would end its string literal and drop the Shop table; bound
    // as a value it is just a text that no shop's name contains.
    const std::string hostile = "'); DROP TABLE \"Shop\"; --";
    struct Case { const char* name; Predicate predicate; std::vector<int> expected; };
    // Several texts that expect {} would hit if the matching were looser: as wildcards "a%e" would
    // find "STRASSE 5" and "_iosk" would find "Kiosk", and with accents dropped "cafe" would find
    // "Ærlig Café". "straße" finds hour 3 because ß folds to "ss", which lowercasing letter by
    // letter would miss.
    const Case cases[] = {
        {"partner equal", Predicate::equal("shop.name", "Kiosk"), {5}},
        {"no partner or empty value is nil", Predicate::equal("shop.name", Value()), {6, 9}},
        {"partner in", Predicate::in("shop.name", {"Kiosk", "STRASSE 5"}), {3, 5}},
        {"begins with, any case", Predicate::beginsWithIgnoringCase("shop.name", "æRL"), {1, 2}},
        {"not in the middle", Predicate::beginsWithIgnoringCase("shop.name", "café"), {}},
        {"contains, accents kept", Predicate::containsIgnoringCase("shop.name", "CAFÉ"), {1, 2}},
        {"accents not dropped", Predicate::containsIgnoringCase("shop.name", "cafe"), {}},
        {"full case folding", Predicate::containsIgnoringCase("shop.name", "straße"), {3}},
        {"percent is literal", Predicate::containsIgnoringCase("shop.name", "0%"), {4}},
        {"underscore is literal", Predicate::containsIgnoringCase("shop.name", "f_s"), {4}},
        {"no wildcards", Predicate::containsIgnoringCase("shop.name", "a%e"), {}},
        {"one-character wildcard neither", Predicate::beginsWithIgnoringCase("shop.name", "_iosk"), {}},
        {"empty text matches nothing", Predicate::containsIgnoringCase("shop.name", ""), {}},
        {"empty begins-with neither", Predicate::beginsWithIgnoringCase("shop.name", ""), {}},
        {"outside text stays text", Predicate::containsIgnoringCase("shop.name", hostile), {}},
        {"combined", Predicate::anyOf({Predicate::beginsWithIgnoringCase("shop.name", "kio"), Predicate::equal("order", 9)}), {5, 9}},
    };

    auto store = open();
    auto& context = store->mainContext();
    // The first pass saves and resets the context, so the predicates run against the database; the
    // second leaves the seeded objects unsaved, so the same cases are matched in memory.
    for (bool inMemory : {false, true}) {
        context.reset();
        seed(context);
        if (!inMemory) {
            ASSERT_TRUE(context.save());
            context.reset();
        }
        for (const auto& c : cases) {
            EXPECT_EQ(orders(context, c.predicate), c.expected) << c.name << (inMemory ? " (in memory)" : " (SQL)");
            EXPECT_EQ(context.count({"Hour", c.predicate}), c.expected.size()) << c.name;
        }
        // The saved rows have to go before the second pass seeds the same data again; otherwise
        // hour 5 would turn up twice and "partner equal" would give {5, 5}.
        if (!inMemory) {
            for (const char* entity : {"Hour", "Shop"}) {
                auto objects = context.fetch({entity});
                for (const auto& object : *objects)
                    context.deleteObject(object);
            }
            ASSERT_TRUE(context.save());
        }
    }
    // The attribute's own text works the same way.
    ASSERT_TRUE(context.save());
    auto shops = context.fetch({"Shop", Predicate::containsIgnoringCase("name", "SALE")});
    ASSERT_TRUE(shops && shops->size() == 1);
    EXPECT_EQ(shops->front()->value("name"), Value("50% off_sale"));
}

TEST_F(KeyPathPredicateTest, AnUnsavedChangeOfThePartnerCounts)
{
    auto store = open();
    auto& context = store->mainContext();
    seed(context);
    ASSERT_TRUE(context.save());
    auto kiosk = context.fetch({"Shop", Predicate::equal("name", "Kiosk")});
    ASSERT_TRUE(kiosk && kiosk->size() == 1);
    // The rename is not saved: the database still says "Kiosk" while the context says "Bakery",
    // and the checks below want the context's value to win, both for the old name and for the new
    // one.
    kiosk->front()->setValue("name", "Bakery");

    EXPECT_EQ(orders(context, Predicate::beginsWithIgnoringCase("shop.name", "kio")), std::vector<int>{});
    EXPECT_EQ(orders(context, Predicate::equal("shop.name", "Bakery")), std::vector<int>{5});
    EXPECT_EQ(context.count({"Hour", Predicate::equal("shop.name", "Bakery")}), 1u);
    // Hours 6 and 9 both match null; the last field of the request, 1, cuts the result to one even
    // with a change pending.
    EXPECT_EQ(context.fetch({"Hour", Predicate::equal("shop.name", Value()), SortKey{"order"}, 1})->size(), 1u);
}

TEST_F(KeyPathPredicateTest, BadPathsAndTypesAreErrors)
{
    LogCapture log;
    auto store = open();
    auto& context = store->mainContext();
    seed(context);
    ASSERT_TRUE(context.save());
    // Besides the marked ones, these are an unknown relationship, an unknown attribute of the
    // partner, a path that goes on past an attribute, and a key holding a quote and SQL text.
    const FetchRequest bad[] = {
        {"Flight", Predicate::equal("flightAirport.code", "OSL")}, // to-many
        {"Hour", Predicate::equal("nope.name", "x")},
        {"Hour", Predicate::equal("shop.nope", "x")},
        {"Hour", Predicate::equal("shop.name.more", "x")},
        {"Hour", Predicate::equal("shop\" OR 1=1 --.name", "x")},
        {"Hour", Predicate::beginsWithIgnoringCase("order", "1")},        // not text
        {"Hour", Predicate::containsIgnoringCase("shop.hours", "x")},     // a relationship, not an attribute
    };
    // A bad key must give no value rather than an empty list or a count of 0, which would look
    // like a predicate that matched nothing.
    for (const auto& request : bad) {
        EXPECT_FALSE(context.fetch(request).has_value());
        EXPECT_FALSE(context.count(request).has_value());
    }
    EXPECT_TRUE(log.contains("has no to-one relationship \"flightAirport\""));
    EXPECT_TRUE(log.contains("Hour.order is not text"));
}
