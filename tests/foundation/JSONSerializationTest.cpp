#include "platform/foundation/JSONSerialization.h"

#include <gtest/gtest.h>

using foundation::JSONSerialization;
using foundation::Value;

TEST(JSONSerializationTest, ReadsEveryKindIntoValues)
{
    auto value = JSONSerialization::JSONObjectWithData(
        R"({"i":42,"big":18446744073709551615,"r":-3.6,"s":"æøå","b":true,"n":null,"a":[1,"2"],"o":{"k":"v"}})");
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["i"].integerValue(), 42);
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
    EXPECT_FALSE(JSONSerialization::dataWithJSONObject(Value(foundation::Bytes{1, 2})));
}
