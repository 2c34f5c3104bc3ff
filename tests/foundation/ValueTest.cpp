/*
 * Checks how a dynamically typed Value converts, looks up, copies and compares. Reads of the wrong
 * type give zero, null or a fallback instead of failing, and the tests go through these cases one
 * by one. The rest covers nested containers: changing a copy must leave its source alone, and
 * equality looks at contents at full depth.
 */
#include "platform/foundation/Value.h"

#include <gtest/gtest.h>

#include <limits>

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

TEST(ValueTest, NumericReadsConvertLikeThePlatform)
{
    struct Case {
        Value value;
        std::int64_t integer;
        double real;
        bool flag;
    };
    // Strings are read up to the first character that does not fit, so "+3.75 km" gives 3.75 and,
    // cut towards zero, 3. Numbers too large for the integer stop at its maximum. The flag has
    // rules of its own: "YES" is true although its number is 0, and "000" is false.
    const Case cases[] = {
        {Value("42abc"), 42, 42, true},
        {Value("  -7"), -7, -7, true},
        {Value("+3.75 km"), 3, 3.75, true},
        {Value("abc"), 0, 0, false},
        {Value(""), 0, 0, false},
        {Value("YES"), 0, 0, true},
        {Value("true"), 0, 0, true},
        {Value("no"), 0, 0, false},
        {Value("007"), 7, 7, true},
        {Value("000"), 0, 0, false},
        {Value("99999999999999999999"), std::numeric_limits<std::int64_t>::max(), 1e20, true},
        {Value(3.9), 3, 3.9, true},
        {Value(-2.5), -2, -2.5, true},
        {Value(true), 1, 1, true},
        {Value(0), 0, 0, false},
        {Value(1e300), std::numeric_limits<std::int64_t>::max(), 1e300, true},
        {Value(), 0, 0, false},
        {Value(Array{Value(1)}), 0, 0, false},
    };
    for (const auto& c : cases) {
        // Values that are not strings are named by the fallback text in a failure message.
        SCOPED_TRACE(c.value.stringValue("<not a string>"));
        EXPECT_EQ(c.value.integerValue(), c.integer);
        EXPECT_DOUBLE_EQ(c.value.doubleValue(), c.real);
        EXPECT_EQ(c.value.boolValue(), c.flag);
    }
}

TEST(ValueTest, LookupAndKeyPaths)
{
    Value config(Dictionary{
        {"PushNotificationSubscription", Value(Dictionary{{"SubscribeURL", Value("http://x/sub")}})},
        {"Name", Value("QXA")},
    });
    EXPECT_EQ(config.valueForKeyPath("PushNotificationSubscription.SubscribeURL").stringValue(), "http://x/sub");
    EXPECT_EQ(config["Name"].stringValue(), "QXA");

    // Every missing or non-dictionary step yields null, never a crash.
    for (const char* path : {"Missing", "Missing.SubscribeURL", "Name.Length", "PushNotificationSubscription.",
                             "", ".Name", "PushNotificationSubscription.SubscribeURL.More"})
        EXPECT_TRUE(config.valueForKeyPath(path).isNull()) << path;
    EXPECT_TRUE(Value(5)["Name"].isNull());
    EXPECT_EQ(Value(5).stringValue("fallback"), "fallback");
    // A null pointer tells a value that is no array from an empty array.
    EXPECT_EQ(Value(5).array(), nullptr);
}

TEST(ValueTest, CopiesAreIndependentAndCompareDeeply)
{
    Value original(Dictionary{{"list", Value(Array{Value(1), Value("two")})}});
    Value copy = original;
    EXPECT_EQ(copy, original);

    // A separate copy of the list is changed and then stored back, so the nested array of the
    // original has to stay at two elements.
    Value list = copy["list"];
    list.mutableArray().push_back(Value(3.0));
    copy.mutableDictionary()["list"] = list;
    copy.mutableDictionary()["extra"] = Value(true);

    EXPECT_EQ(original["list"].array()->size(), 2u);
    EXPECT_FALSE(original.dictionary()->contains("extra"));
    EXPECT_NE(copy, original);
    // The list holds 3.0 and the flag is true, yet both match the integers 3 and 1 here, because
    // nested numbers compare by value as well.
    EXPECT_EQ(copy, Value(Dictionary{{"list", Value(Array{Value(1), Value("two"), Value(3)})}, {"extra", Value(1)}}));

    // Numbers compare by value across kinds; strings never equal numbers.
    EXPECT_EQ(Value(1), Value(1.0));
    // A flag counts as a number in comparisons, while null below is not equal to zero.
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_NE(Value(), Value(0));

    // A non-container asked for a mutable container becomes an empty one.
    Value scalar(7);
    // The number 7 is discarded when the value turns into a dictionary.
    scalar.mutableDictionary()["k"] = Value("v");
    EXPECT_EQ(scalar["k"].stringValue(), "v");
}
