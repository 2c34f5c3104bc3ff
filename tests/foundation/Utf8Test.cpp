// Characters of UTF-8 text: Norwegian letters count once, a well-formed count refuses what is not
// UTF-8 (stray, overlong, surrogate and cut sequences), and cutting by characters never splits one.

#include "platform/foundation/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace foundation;

TEST(Utf8, CountsCharactersAndRefusesWhatIsNotWellFormed)
{
    struct Case {
        std::string_view text;
        std::size_t count;
        std::optional<std::size_t> wellFormed;
    } cases[] = {
        {"", 0, 0},
        {"Øs", 2, 2},
        {"Ås", 2, 2},
        {"æøå ÆØÅ", 7, 7},
        {"€𝄞", 2, 2},
        {"a\x80", 1, std::nullopt},       // a stray continuation byte
        {"\xC0\xAF", 1, std::nullopt},    // an overlong '/'
        {"\xED\xA0\x80", 1, std::nullopt}, // a surrogate
        {"s\xC3", 2, std::nullopt},       // cut short
        {"\xF4\x90\x80\x80", 1, std::nullopt}, // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8CharacterCount(c.text), c.count) << c.text;
        EXPECT_EQ(wellFormedUtf8CharacterCount(c.text), c.wellFormed) << c.text;
    }
}

TEST(Utf8, CutsWholeCharacters)
{
    EXPECT_EQ(dropUtf8Characters("Østerås", 3), "erås");
    EXPECT_EQ(dropUtf8Characters("Ås", 2), "");
    EXPECT_EQ(dropUtf8Characters("Ås", 5), "");
}
