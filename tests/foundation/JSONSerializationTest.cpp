/*
 * Checks JSON text read into values and values written back as text. Most checks go round the full
 * circle: a value is written, the text is read again and the result is compared with the start.
 * Failures come back as an empty result with an error, both for text that is malformed, too deep
 * or of the wrong top-level kind, and for values JSON cannot express. A stricter comparison than
 * the value type's own backs the round trips, so a number that changes its type is noticed.
 */
#include "platform/foundation/JSONSerialization.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using foundation::JSONSerialization;
using foundation::Value;

TEST(JSONSerializationTest, ReadsEveryKindIntoValues)
{
    auto value = JSONSerialization::JSONObjectWithData(
        R"({"i":42,"big":18446744073709551615,"r":-3.6,"s":"æøå","b":true,"n":null,"a":[1,"2"],"o":{"k":"v"}})");
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["i"].integerValue(), 42);
    // 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer, so it is kept as a real
    // rather than wrapped or refused.
    EXPECT_TRUE((*value)["big"].isReal());
    EXPECT_DOUBLE_EQ((*value)["r"].doubleValue(), -3.6);
    EXPECT_EQ((*value)["s"].stringValue(), "æøå");
    EXPECT_TRUE((*value)["b"].boolValue());
    EXPECT_TRUE((*value)["n"].isNull());
    ASSERT_TRUE((*value)["a"].isArray());
    EXPECT_EQ((*value)["a"].array()->at(1).stringValue(), "2");
    EXPECT_EQ((*value).valueForKeyPath("o.k").stringValue(), "v");

    auto text = JSONSerialization::dataWithJSONObject(*value);
    ASSERT_TRUE(text);
    EXPECT_EQ(JSONSerialization::JSONObjectWithData(*text).value(), *value);
}

TEST(JSONSerializationTest, WrongDocumentsAreErrors)
{
    using Top = JSONSerialization::TopLevel;
    // The top-level choice narrows what is accepted: "42" parses under Any but not under
    // Container, and "[]" fails where an object is asked for. The 200 nested brackets are
    // well-formed JSON, so it is their depth that has them refused.
    struct Case {
        std::string text;
        Top top;
        bool ok;
    } cases[] = {
        {"{}", Top::Object, true},
        {"[]", Top::Object, false},
        {"null", Top::Container, false},
        {"42", Top::Container, false},
        {"42", Top::Any, true},
        {"{\"a\":", Top::Container, false},
        {"", Top::Any, false},
        {std::string(200, '[') + std::string(200, ']'), Top::Array, false},
        {"[\"" + std::string(200, '[') + "\"]", Top::Array, true}, // brackets inside a string do not nest
    };
    for (const Case& c : cases)
        EXPECT_EQ(JSONSerialization::JSONObjectWithData(c.text, c.top).has_value(), c.ok) << c.text.substr(0, 20);
    // Raw bytes have no JSON form, so writing them must fail instead of producing some text.
    EXPECT_FALSE(JSONSerialization::dataWithJSONObject(Value(foundation::Bytes{1, 2})));
}

namespace {

// Equal and of the same types all the way down (Value's own == lets 1 equal 1.0 and true).
bool sameValue(const Value& left, const Value& right)
{
    // Testing equality first settles the lengths and keys of containers, so the walk below can
    // pair elements by index and by key. The walk is still needed because an inner 1 and 1.0 pass
    // the equality test.
    if (left.type() != right.type() || !(left == right))
        return false;
    if (const auto* items = left.array()) {
        for (std::size_t at = 0; at < items->size(); ++at) {
            if (!sameValue((*items)[at], right.array()->at(at)))
                return false;
        }
    }
    if (const auto* entries = left.dictionary()) {
        for (const auto& [key, item] : *entries) {
            if (!sameValue(item, right[key]))
                return false;
        }
    }
    return true;
}

// Builds empty lists inside one another: a depth of 1 gives [], a depth of 3 gives [[[]]].
Value nested(int depth)
{
    Value value = foundation::Array{};
    // Starts at 1 because the innermost list already counts as one level.
    for (int level = 1; level < depth; ++level)
        value = foundation::Array{value};
    return value;
}

} // namespace

// What the shopping list stores is a product written as JSON text and read back later.
TEST(JSONSerializationTest, WrittenValuesReadBackTheSame)
{
    using foundation::Dictionary;
    // JSON has no notation for these two, so the cases holding them expect the writer to fail.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        Value value;
        // Whether writing is expected to succeed. The writer has to refuse what the reader would
        // not take back: a value at MaxDepth is written, one level more is not.
        bool writes;
    } cases[] = {
        {"a product as the list keeps it",
         Dictionary{{"code", "25201001"},
                    {"name", "Gin & Tonic \"Gift\" Set \\ æøå \n\t 🥃 </script>"},
                    {"images", Dictionary{{"small", ""}, {"xlarge", "/images/a.jpg"}}},
                    {"price", Dictionary{{"value", 299.0}, {"basicPrice", 399}, {"currency", Dictionary{{"code", "NOK"}}}}},
                    {"isAlcohol", "alcohol"},
                    {"store_type", 3}},
         true},
        {"scalars at their limits",
         foundation::Array{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(), 0.1,
                           -0.0, 1e-300, 1e300, true, false, nullptr, ""},
         true},
        {"empty containers keep their kind", foundation::Array{Dictionary{}, foundation::Array{}}, true},
        {"keys with dots and control characters", Dictionary{{"a.b", 1}, {std::string("k\x01", 2), 2}, {"", 3}}, true},
        {"as deep as the reader takes", nested(foundation::JSONSerialization::MaxDepth), true},
        {"deeper than the reader takes", nested(foundation::JSONSerialization::MaxDepth + 1), false},
        {"not a number", Dictionary{{"value", nan}}, false},
        {"an infinity", foundation::Array{-infinity}, false},
        {"a date", foundation::Array{foundation::Date()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = JSONSerialization::dataWithJSONObject(c.value);
        // Stops the whole test on a mismatch, since the lines below use the text or the error
        // depending on this outcome.
        ASSERT_EQ(text.has_value(), c.writes);
        if (!c.writes) {
            EXPECT_EQ(text.error().domain, foundation::JSONErrorDomain);
            continue;
        }
        auto read = JSONSerialization::JSONObjectWithData(*text);
        ASSERT_TRUE(read) << *text;
        // Plain equality would accept a price of 299.0 that came back as the integer 299; here the
        // written text must keep it a real.
        EXPECT_TRUE(sameValue(*read, c.value)) << *text;
    }
}
