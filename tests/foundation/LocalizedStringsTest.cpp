/*
 * Checks the parser for tables of translated texts, the tables shipped with the program, and the
 * choice of language. The parser turns quoted key and value pairs into a table or reports the line
 * where it gave up. The language comes from an override set by a test or else from environment
 * variables, and text lookups follow it. The last test changes those variables case by case and
 * expects each change to take effect without a reset.
 */
#include "platform/foundation/LocalizedStrings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using foundation::LocalizedStrings;

TEST(LocalizedStrings, ParsesEscapesAndComments)
{
    // The text opens with a UTF-8 byte order mark, which must be skipped. Both comments contain
    // what looks like an entry, while the "utf8" value contains comment signs that must stay text
    // because they stand inside quotes.
    auto table = LocalizedStrings::parse("\xEF\xBB\xBF/* header\n \"not\" = \"this\"; */\n"
                                         "// \"nor\" = \"this\";\n"
                                         "\"quote\" = \"say \\\"hi\\\"\";\n"
                                         "\"lines\"=\"a\\nb\\\\c\\td\" ;\n"
                                         "\"unicode\" = \"\\u00F8 \\U00e6 \\ud83d\\ude00\";\n"
                                         "\"utf8\" = \"forespørselen // not a comment /* either */\";\n"
                                         "\"quote\" = \"later wins\";");
    ASSERT_TRUE(table) << table.error().localizedDescription;
    // Five entries are written, but "quote" comes twice and counts once.
    EXPECT_EQ(table->size(), 4u);
    EXPECT_EQ(*table->find("quote"), "later wins");
    EXPECT_EQ(*table->find("lines"), "a\nb\\c\td");
    // The last two escapes are a surrogate pair: d83d and de00 combine to the single code point
    // 1F600, which takes the four bytes expected here. Encoding each half by itself would give
    // invalid UTF-8.
    EXPECT_EQ(*table->find("unicode"), "ø æ \xF0\x9F\x98\x80");
    EXPECT_EQ(*table->find("utf8"), "forespørselen // not a comment /* either */");
    EXPECT_EQ(table->find("not"), nullptr);
    EXPECT_EQ(table->find("nor"), nullptr);
}

TEST(LocalizedStrings, MalformedTablesNameTheLine)
{
    const struct {
        std::string_view text;
        long line;
    } cases[] = {
        {"\"a\" = \"b\";\n\"c\" = \"d\"\n", 3},  // missing ';'
        {"\"a\" \"b\";", 1},                      // missing '='
        {"\"a\" = \"b;\n", 2},                    // unterminated value
        {"a = \"b\";", 1},                        // unquoted key
        {"\"a\" = \"b\";\n/* open", 2},           // unterminated comment
        {"\"a\" = \"\\u12\";", 1},                // short escape
    };
    for (const auto& c : cases) {
        auto table = LocalizedStrings::parse(c.text);
        ASSERT_FALSE(table) << c.text;
        // The error's code carries the line number.
        EXPECT_EQ(table.error().code, c.line) << c.text << ": " << table.error().localizedDescription;
    }
}

TEST(LocalizedStrings, BundledTablesParseAndHoldTheSameKeys)
{
    // Keys are appended by hand to both tables; a slip must show here, not as a missing text on screen.
    const LocalizedStrings& en = LocalizedStrings::table("en");
    const LocalizedStrings& nb = LocalizedStrings::table("nb");
    // With an empty English table and an empty Norwegian one, both loops below would pass without
    // comparing a key.
    ASSERT_GT(en.size(), 0u);
    // The two loops look in opposite directions, so a key present in just one table is found
    // whichever table it is in.
    for (const auto& [key, text] : en.entries())
        EXPECT_NE(nb.find(key), nullptr) << "nb.lproj lacks \"" << key << '"';
    for (const auto& [key, text] : nb.entries())
        EXPECT_NE(en.find(key), nullptr) << "en.lproj lacks \"" << key << '"';
    for (const char* key : {"ok", "status.A", "status.C", "gate.status.B", "belt.status.C"}) {
        EXPECT_NE(en.find(key), nullptr) << key;
        EXPECT_NE(nb.find(key), nullptr) << key;
    }
}

TEST(LocalizedStrings, LanguageChoiceAndMissingKeys)
{
    struct Case {
        // Read first when it is "nb" or "en"; otherwise LC_ALL decides, then LANG. "de" falls
        // through to nn_NO and so gives nb, with a log line, while an empty value counts as unset
        // and logs nothing.
        const char* qxaLanguage;
        // Hides LANG whenever it is set: "C.UTF-8" gives en although LANG is Norwegian.
        const char* lcAll;
        const char* lang;
        const char* expected;
        const char* logged; // the log line of a QXA_LANGUAGE that names neither language
    };
    const Case cases[] = {
        {"nb", "C.UTF-8", "en_US.UTF-8", "nb", nullptr},
        {"en", nullptr, "nb_NO.UTF-8", "en", nullptr},
        {nullptr, nullptr, "nb_NO.UTF-8", "nb", nullptr},
        {nullptr, nullptr, "no_NO", "nb", nullptr},
        {nullptr, nullptr, "nn_NO.UTF-8", "nb", nullptr},
        {"de", "nn_NO.UTF-8", "en_US", "nb", "QXA_LANGUAGE \"de\" is neither \"nb\" nor \"en\": the texts are in nb"},
        {"", nullptr, "nb_NO.UTF-8", "nb", nullptr},
        {nullptr, "C.UTF-8", "nb_NO.UTF-8", "en", nullptr},
        {nullptr, nullptr, "sv_SE.UTF-8", "en", nullptr},
        {"english", nullptr, nullptr, "en", "QXA_LANGUAGE \"english\" is neither \"nb\" nor \"en\": the texts are in en"},
        {nullptr, nullptr, nullptr, "en", nullptr},
    };
    // Null removes the variable, whereas an empty string leaves it set but empty; the cases need
    // both.
    auto set = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    // By POSIX rules this variable ranks between LC_ALL and LANG, so a value from the surrounding
    // shell could change the outcome.
    unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.qxaLanguage ? c.qxaLanguage : "-") << " " << (c.lcAll ? c.lcAll : "-")
                                        << " " << (c.lang ? c.lang : "-"));
        set("QXA_LANGUAGE", c.qxaLanguage);
        set("LC_ALL", c.lcAll);
        set("LANG", c.lang);
        // A fresh capture for each case, so the line count below belongs to this case's two calls.
        testsupport::LogCapture log;
        EXPECT_EQ(foundation::currentLanguage(), c.expected);
        EXPECT_EQ(foundation::currentLanguage(), c.expected);
        // Said once, however often the language is asked for.
        const auto lines = log.all();
        if (c.logged) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        } else {
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(lines.empty()) << lines.front();
        }
    }

    set("QXA_LANGUAGE", "en");
    EXPECT_EQ(foundation::localizedString("No internet connection."), "No internet connection.");
    // This text is not always the language's own code: under nb it is "no".
    EXPECT_EQ(foundation::localizedString("language"), "en");
    foundation::setCurrentLanguageForTesting("nb");
    EXPECT_EQ(foundation::currentLanguage(), "nb");
    EXPECT_EQ(foundation::localizedString("No internet connection."), "Ingen internettforbindelse.");
    EXPECT_EQ(foundation::localizedString("language"), "no");
    // A key missing from the table gives a single space, not the key itself, unless the caller
    // passes a text to use instead.
    EXPECT_EQ(foundation::localizedString("status.X"), " ");
    EXPECT_EQ(foundation::localizedString("status.X", "fallback"), "fallback");
    // Ends the override, so QXA_LANGUAGE, still "en", decides again.
    foundation::setCurrentLanguageForTesting("");
    EXPECT_EQ(foundation::localizedString("language"), "en");
}

} // namespace
