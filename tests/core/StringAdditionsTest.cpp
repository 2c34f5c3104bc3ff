/*
 * Checks the free text helpers through tables of input and expected output: digests and file
 * names, tag stripping, lookup by language, and small searches and edits. The expected values
 * include the edge results, where a helper answers with no value instead of an empty text. The
 * helpers are called directly and need no fixture, but the lookup test switches a language setting
 * that lives outside it, so the order of its calls matters.
 */
#include "core/StringAdditions.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Md5.h"

#include <gtest/gtest.h>

using foundation::Value;

TEST(StringAdditions, Md5MatchesRfc1321Vectors)
{
    struct Case { const char* text; const char* digest; };
    const Case vectors[] = {
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto [text, digest] : vectors) {
        EXPECT_EQ(md5(text), digest) << text;
        // The file name is the bare digest of the whole text, with nothing added, and the input
        // need not look like a URL.
        EXPECT_EQ(fileNameFromUrlString(text), digest) << text;
    }
    EXPECT_EQ(foundation::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    // An empty text names no file.
    EXPECT_EQ(md5(""), std::nullopt);
    EXPECT_EQ(fileNameFromUrlString(""), std::nullopt);
}

TEST(StringAdditions, StripByStrippingHTMLRemovesTagsOnly)
{
    struct Case { const char* text; const char* stripped; };
    // A tag needs something between its brackets, so "x<>y" stays whole. In "<<b>>c" the match
    // runs from the first "<" to the first ">", which removes "<<b>" and leaves ">c".
    const Case cases[] = {
        {"<p><b>word</b></p>", "word"},
        {"1 <br/>2\n<i class=\"x\">three</i>", "1 2\nthree"},
        {"a < b", "a < b"},
        {"a<b", "a<b"},
        {"x<>y", "x<>y"},
        {"<<b>>c", ">c"},
        {"5 > 3 <em>yes</em>", "5 > 3 yes"},
        {"", ""},
    };
    for (auto [text, stripped] : cases)
        EXPECT_EQ(stripByStrippingHTML(text), stripped) << text;
}

TEST(StringAdditions, ObjectForKeyLocalizedPrefersEnglishKeyOnlyInEnglish)
{
    Value both(foundation::Dictionary {{"name", "Tollfritt"}, {"nameeng", "Duty free"}});
    Value plainOnly(foundation::Dictionary {{"name", "Tollfritt"}});

    // In English the lookup tries the key with "eng" appended, then falls back to the plain key,
    // so "name" first looks for "nameeng".
    foundation::setCurrentLanguageForTesting("en");
    EXPECT_EQ(objectForKeyLocalized(both, "name"), Value("Duty free"));
    EXPECT_EQ(objectForKeyLocalized(plainOnly, "name"), Value("Tollfritt"));
    EXPECT_TRUE(objectForKeyLocalized(plainOnly, "missing").isNull());

    foundation::setCurrentLanguageForTesting("nb");
    EXPECT_EQ(objectForKeyLocalized(both, "name"), Value("Tollfritt"));
    EXPECT_EQ(objectForKeyLocalized(plainOnly, "name"), Value("Tollfritt"));
    foundation::setCurrentLanguageForTesting("");
}

TEST(StringAdditions, SmallTextTests)
{
    EXPECT_TRUE(isEmpty(""));
    EXPECT_TRUE(isEmpty(" \t\r\n\u00A0"));
    EXPECT_FALSE(isEmpty(" x "));
    EXPECT_EQ(trimmingWhitespaceAndNewlines("\n\u00A0 a b \t"), "a b");

    EXPECT_EQ(stringBetweenString("key=[value] rest", "[", "]"), "value");
    // A missing end marker yields the rest of the text, while a missing start marker or nothing in
    // between yields no value.
    EXPECT_EQ(stringBetweenString("key=[value", "[", "]"), "value");
    EXPECT_EQ(stringBetweenString("key=[]", "[", "]"), std::nullopt);
    EXPECT_EQ(stringBetweenString("key=value]", "[", "]"), std::nullopt);

    EXPECT_TRUE(containsString("departures", "part"));
    EXPECT_FALSE(containsString("departures", "arrivals"));
    EXPECT_FALSE(containsString("departures", ""));

    EXPECT_EQ(urlStringByAddigGetValue("http://h/p?a=1", "2", "b"), "http://h/p?a=1&b=2");
    // The new value comes before its name in the arguments. An existing b is replaced where it
    // stands, so c=3 keeps its place.
    EXPECT_EQ(urlStringByAddigGetValue("http://h/p?a=1&b=9&c=3", "2", "b"), "http://h/p?a=1&b=2&c=3");
    EXPECT_EQ(urlStringByAddigGetValue("http://h/p?a=1&b=9", "2", "b"), "http://h/p?a=1&b=2");
}
