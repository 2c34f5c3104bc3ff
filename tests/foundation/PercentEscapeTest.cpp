/*
 * Checks two percent-escaping functions against tables of input and expected output. One escapes a
 * text for use as a single query component, the other tidies a whole URL string.
 */
#include "platform/foundation/PercentEscape.h"

#include <gtest/gtest.h>

using foundation::escapeQueryComponent;
using foundation::escapeURLString;

TEST(PercentEscape, QueryComponentEscapesAllButUnreserved)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Text outside ASCII is escaped byte by byte in its UTF-8 form, so ø, the bytes C3 B8, becomes
    // %C3%B8.
    const Case cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"&=+/?#%", "%26%3D%2B%2F%3F%23%25"},
        {"Tromsø", "Troms%C3%B8"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapeQueryComponent(c.text), c.escaped) << c.text;
}

TEST(PercentEscape, URLStringKeepsStructureAndExistingEscapes)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A percent sign survives only when two hex digits follow it: %20 is kept, while 100% and %zz
    // get theirs written as %25.
    const Case cases[] = {
        {"http://h:8/a/b?x=1&y=2#f", "http://h:8/a/b?x=1&y=2#f"},
        {"http://h/a b/ø", "http://h/a%20b/%C3%B8"},
        {"http://h/a%20b", "http://h/a%20b"},
        {"http://h/100%", "http://h/100%25"},
        {"http://h/%zz", "http://h/%25zz"},
        {"http://h/\"<>\\^`{|}", "http://h/%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"http://h/\t\n", "http://h/%09%0A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapeURLString(c.text), c.escaped) << c.text;
}
