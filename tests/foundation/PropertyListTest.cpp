/*
 * Checks that values survive being written as an XML property list and read back, and that both
 * directions refuse what they cannot represent. The reader turns malformed text into an error with
 * a domain and a description, and the writer rejects values that the reader could not return
 * unchanged. The file functions are tested on top of this, including that a refused value leaves
 * the earlier file contents in place.
 */
#include "platform/foundation/PropertyList.h"

#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

using foundation::Array;
using foundation::Bytes;
using foundation::Date;
using foundation::Dictionary;
using foundation::PropertyList;
using foundation::Value;

// Value's == treats 1, 1.0 and true alike; a round trip must also keep each value's type.
void expectSameTypes(const Value& a, const Value& b, const std::string& path = "")
{
    // A mismatch ends this call before the code below reads b as a container it is not. The path
    // tells where in the tree it happened.
    ASSERT_EQ(a.type(), b.type()) << path;
    // The walk follows the contents of a and would not notice extra items in b, so callers compare
    // the two values for equality as well.
    if (a.isArray()) {
        for (std::size_t i = 0; i < a.array()->size(); ++i)
            expectSameTypes((*a.array())[i], (*b.array())[i], path + "/" + std::to_string(i));
    } else if (a.isDictionary()) {
        for (const auto& [key, item] : *a.dictionary())
            expectSameTypes(item, b[key], path + "/" + key);
    }
}

// 256 bytes are 85 groups of three and one byte over, so the base64 form needs padding too.
Bytes everyByte()
{
    Bytes bytes;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int i = 0; i < 256; ++i)
        bytes.push_back(std::uint8_t(i));
    return bytes;
}

TEST(PropertyList, RoundTripKeepsEveryKindOfValue)
{
    // Many of these are easily lost in XML: a raw carriage return is read back as a line feed,
    // markup characters need escaping, and a blank or empty string can be mistaken for layout.
    const Value original(Dictionary{
        {"flag", true},
        {"off", false},
        {"count", std::numeric_limits<std::int64_t>::max()},
        {"negative", -42},
        {"ratio", 0.1},
        {"tiny", -1.5e-300},
        {"infinite", std::numeric_limits<double>::infinity()},
        {"text", "Flyplass ÆØÅ æøå — 東京 \xF0\x9F\x9B\xAB <&> \"quoted\""},
        {"lines", "one\r\ntwo\rthree\n\ttab"},
        {"blank", " "},
        {"empty", ""},
        {"bytes", everyByte()},
        {"noBytes", Bytes()},
        {"when", Date::fromTimeIntervalSince1970(1711848600)}, // 2024-03-31 01:30 UTC
        {"before1970", Date::fromTimeIntervalSince1970(-86400)},
        {"lastSecond", Date::fromTimeIntervalSince1970(253402300799)}, // 9999-12-31T23:59:59Z
        {"list", Array{1, "two", Array{}, Dictionary{}, Array{Dictionary{{"deep", Array{3.5}}}}}},
        {"ÆØÅ key with <markup>", Dictionary{{"nested", Dictionary{{"x", 1}}}}},
    });
    auto text = PropertyList::serialize(original);
    ASSERT_TRUE(text) << text.error().localizedDescription;
    // The text is checked as well, because a round trip cannot reveal a wrong format that writer
    // and reader share.
    EXPECT_NE(text->find("<date>2024-03-31T01:30:00Z</date>"), std::string::npos);
    EXPECT_NE(text->find("<plist version=\"1.0\">"), std::string::npos);

    auto read = PropertyList::parse(*text);
    ASSERT_TRUE(read) << read.error().localizedDescription << "\n" << *text;
    EXPECT_EQ(*read, original);
    expectSameTypes(*read, original);

    // NaN is unequal to itself, so it is tested apart from the dictionary and with isnan.
    const Value nan(std::numeric_limits<double>::quiet_NaN());
    auto readNan = PropertyList::parse(*PropertyList::serialize(nan));
    ASSERT_TRUE(readNan);
    EXPECT_TRUE(std::isnan(readNan->doubleValue()));
}

TEST(PropertyList, ReadsHandWrittenLists)
{
    auto read = PropertyList::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Example//DTD PLIST 1.0//EN" "http://example.invalid/plist.dtd">
<plist version="1.0">
<!-- a comment -->
<dict>
	<key>data</key>
	<data>
	AAEC
	/w==
	</data>
	<key>number</key> <integer> +7 </integer>
	<key>real</key><real>2</real>
	<key>spaces</key><string>  keep  </string>
	<key>cdata</key><string><![CDATA[<b>&]]></string>
	<key>emptyString</key><string/>
</dict>
</plist>)");
    ASSERT_TRUE(read) << read.error().localizedDescription;
    // AAEC decodes to 0, 1, 2 and /w== to 255; the tabs and line breaks around them are skipped.
    EXPECT_EQ(*(*read)["data"].bytes(), (Bytes{0, 1, 2, 255}));
    EXPECT_TRUE((*read)["number"].isInteger());
    // The plus sign and the spaces around the number are accepted, whereas a string element keeps
    // its spaces.
    EXPECT_EQ((*read)["number"].integerValue(), 7);
    // The element decides the type, not the digits, so 2 stays a real.
    EXPECT_TRUE((*read)["real"].isReal());
    EXPECT_EQ(*(*read)["spaces"].string(), "  keep  ");
    EXPECT_EQ(*(*read)["cdata"].string(), "<b>&");
    EXPECT_EQ(*(*read)["emptyString"].string(), "");

    // Neither the XML declaration nor the plist element is required around the value.
    auto bare = PropertyList::parse("<array><true/></array>");
    ASSERT_TRUE(bare);
    EXPECT_EQ(*bare, Value(Array{true}));
}

TEST(PropertyList, MalformedListsAreErrors)
{
    // A plist holds exactly one value and a dict alternates keys and values. The long integer
    // exceeds the 64-bit maximum of 9223372036854775807, 30 February does not exist, and abc is
    // not a full base64 group of four.
    const std::string_view cases[] = {
        "",
        "plain text",
        "<plist version=\"1.0\"><dict><key>a</key><string>b</string>",
        "<plist version=\"1.0\"></plist>",
        "<plist><string>a</string><string>b</string></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>a</string></dict></plist>",
        "<plist><dict><key>a</key><key>b</key><true/></dict></plist>",
        "<plist><integer>12x</integer></plist>",
        "<plist><integer>99999999999999999999</integer></plist>",
        "<plist><real>one</real></plist>",
        "<plist><date>2024-02-30T00:00:00Z</date></plist>",
        "<plist><date>2024-02-01 00:00:00</date></plist>",
        "<plist><data>abc</data></plist>",
        "<plist><data>ab!=</data></plist>",
        "<plist><string>a<b/></string></plist>",
        "<plist><set/></plist>",
    };
    for (std::string_view text : cases) {
        auto read = PropertyList::parse(text);
        ASSERT_FALSE(read) << text;
        EXPECT_EQ(read.error().domain, foundation::PropertyListErrorDomain);
        EXPECT_FALSE(read.error().localizedDescription.empty());
    }
}

TEST(PropertyList, RefusesValuesThatWouldNotReadBack)
{
    // One bad value or key at any depth is enough to refuse the whole. The byte C3 needs a
    // continuation byte but gets a parenthesis, ED A0 80 encodes a surrogate, and 1e12 seconds
    // falls beyond the year 33000, which does not fit a four-digit year.
    const Value cases[] = {
        Value(),
        Value(Dictionary{{"a", Array{1, Value()}}}),
        Value("bell \x07"),
        Value("broken \xC3("),
        Value("surrogate \xED\xA0\x80"),
        Value("nul " + std::string(1, '\0')),
        Value(Dictionary{{"key \x01", 1}}),
        Value(Date::fromTimeIntervalSince1970(1e12)),
        Value(Date::fromTimeIntervalSince1970(std::numeric_limits<double>::quiet_NaN())),
    };
    for (const Value& value : cases)
        EXPECT_FALSE(PropertyList::serialize(value)) << value.stringValue();
}

TEST(PropertyList, WriteFileReplacesTheFileWholly)
{
    const testsupport::TempAppDir appDir;
    const auto folder = appDir.path();
    const auto file = folder / "list.plist";

    ASSERT_TRUE(PropertyList::writeFile(Value(Dictionary{{"v", 1}}), file));
    ASSERT_TRUE(PropertyList::writeFile(Value(Dictionary{{"v", 2}}), file));
    EXPECT_EQ(PropertyList::readFile(file).value()["v"].integerValue(), 2);
    // The count relies on the folder being empty when the test starts.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file left behind";

    EXPECT_FALSE(PropertyList::writeFile(Value(), file));
    EXPECT_EQ(PropertyList::readFile(file).value()["v"].integerValue(), 2) << "a refused value leaves the file alone";
    // A missing parent folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(PropertyList::writeFile(Value(1), folder / "missing" / "list.plist"));
    EXPECT_FALSE(PropertyList::readFile(folder / "absent.plist"));
}

} // namespace
