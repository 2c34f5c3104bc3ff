/*
 * Checks how an ordered list of languages is derived from the locale variables of the environment,
 * and how texts are then looked up in string tables kept in one folder per language. Both the
 * environment and the in-process test language outlive a single test. The ordering test therefore
 * holds a LocaleEnvironment for its whole scope, and the tests that set the language reset it
 * before they end.
 */
#include "platform/foundation/LocalizedStrings.h"

#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets the locale variables for one case and puts the process's own back afterwards.
class LocaleEnvironment {
public:
    // A variable that a test changes has to be listed here, because only these are saved and put
    // back.
    static constexpr const char* Names[] = {"QXA_LANGUAGE", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    LocaleEnvironment()
    {
        for (const char* name : Names)
            if (const char* value = std::getenv(name))
                m_saved[name] = value;
    }
    ~LocaleEnvironment()
    {
        // A variable with no saved entry is passed as null and so unset, instead of keeping the
        // last case's value.
        for (const char* name : Names)
            set(name, m_saved.contains(name) ? m_saved[name].c_str() : nullptr);
    }

    // Null removes the variable, while an empty string leaves it set but empty. The 1 lets setenv
    // overwrite a value that is already there.
    static void set(const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); }

private:
    // Holds copies, since a pointer from getenv may stop being valid once the variable is changed.
    std::map<std::string, std::string> m_saved;
};

TEST(PreferredLanguages, LocaleNamesBecomeLanguageTags)
{
    // Whatever follows a dot or @ is dropped, underscores become hyphens and the letter case is
    // normalized, so NB_no gives nb-NO. C and POSIX name no language, a first part such as x or 1a
    // is refused, and the empty region of en_ is left out.
    const struct {
        const char* locale;
        const char* tag;
    } cases[] = {
        {"nb_NO.UTF-8", "nb-NO"}, {"nb-NO", "nb-NO"},     {"en_GB", "en-GB"},       {"sv", "sv"},
        {"nn_NO@euro", "nn-NO"},  {"sr_RS@latin", "sr-RS"}, {"zh_Hant_TW", "zh-Hant-TW"}, {"NB_no", "nb-NO"},
        {"C", ""},                {"C.UTF-8", ""},         {"POSIX", ""},           {"", ""},
        {"x", ""},                {"1a_NO", ""},           {"en_", "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foundation::languageTagFromLocale(c.locale), c.tag) << c.locale;
}

TEST(PreferredLanguages, OrderIsOverrideThenLanguageListThenMessagesLocale)
{
    const LocaleEnvironment restore;
    // A null field leaves that variable unset. In the third case the override gives en, the list
    // gives sv-SE and nb-NO with its repeated sv_SE dropped, and LC_ALL hides LANG even though C
    // yields no tag. When no variable yields a language, the result is en alone.
    const struct {
        const char* qxaLanguage;
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::vector<std::string> expected;
    } cases[] = {
        {"nb", nullptr, nullptr, nullptr, "en_US.UTF-8", {"nb", "en-US"}},
        {nullptr, nullptr, nullptr, nullptr, "nb_NO.UTF-8", {"nb-NO"}},
        {"en", "sv_SE:nb_NO:sv_SE", "C.UTF-8", nullptr, "nb_NO.UTF-8", {"en", "sv-SE", "nb-NO"}},
        // The first of LC_ALL, LC_MESSAGES and LANG that is set is the messages locale.
        {nullptr, nullptr, nullptr, "da_DK.UTF-8", "nb_NO.UTF-8", {"da-DK"}},
        {nullptr, nullptr, "de_DE", "da_DK", "nb_NO", {"de-DE"}},
        {nullptr, nullptr, nullptr, nullptr, nullptr, {"en"}},
        {nullptr, "", "C", nullptr, nullptr, {"en"}},
    };
    for (const auto& c : cases) {
        // All five variables are set or unset for each case, so nothing carries over from the case
        // before or from the shell that started the tests.
        LocaleEnvironment::set("QXA_LANGUAGE", c.qxaLanguage);
        LocaleEnvironment::set("LANGUAGE", c.language);
        LocaleEnvironment::set("LC_ALL", c.lcAll);
        LocaleEnvironment::set("LC_MESSAGES", c.lcMessages);
        LocaleEnvironment::set("LANG", c.lang);
        EXPECT_EQ(foundation::preferredLanguages(), c.expected) << (c.qxaLanguage ? c.qxaLanguage : "-") << " "
                                                                << (c.language ? c.language : "-") << " "
                                                                << (c.lang ? c.lang : "-");
    }
    // The in-process language of the tests comes first too.
    LocaleEnvironment::set("QXA_LANGUAGE", "en");
    foundation::setCurrentLanguageForTesting("nb");
    EXPECT_EQ(foundation::preferredLanguages().front(), "nb");
    foundation::setCurrentLanguageForTesting("");
    EXPECT_EQ(foundation::preferredLanguages().front(), "en");
}

TEST(NamedStringTables, TextsComeFromTheFoldersOwnTable)
{
    const testsupport::TempAppDir scratch;
    const auto folder = scratch.path() / "Module.bundle";
    // Only the English table has only.en, so the Norwegian lookup of it below meets a missing key.
    for (const auto& [language, text] : {std::pair{"en", "\"close\" = \"Close\";\n\"only.en\" = \"English\";"},
                                         std::pair{"nb", "\"close\" = \"Lukk\";"}}) {
        std::filesystem::create_directories(folder / (std::string(language) + ".lproj"));
        std::ofstream(folder / (std::string(language) + ".lproj") / "Texts.strings") << text;
    }
    // Lies two levels above the language folders, exactly where the table name ../../Secret would
    // lead.
    std::ofstream(scratch.path() / "Secret.strings") << "\"close\" = \"outside\";";

    foundation::setCurrentLanguageForTesting("nb");
    EXPECT_EQ(foundation::localizedStringFromTable("close", "Texts", folder), "Lukk");
    EXPECT_EQ(foundation::localizedStringFromTable("only.en", "Texts", folder), "only.en") << "a missing key shows the key";
    EXPECT_EQ(foundation::localizedStringFromTable("only.en", "Texts", folder, "fallback"), "fallback");
    foundation::setCurrentLanguageForTesting("en");
    EXPECT_EQ(foundation::localizedStringFromTable("close", "Texts", folder), "Close");
    // Without a folder argument the key in Module.bundle is not found, and the second argument
    // comes back.
    EXPECT_EQ(foundation::localizedString("only.en", "not in the app's tables"), "not in the app's tables");
    // A missing table, or a name that would leave the language folder, gives the key.
    for (const char* table : {"Missing", "../../Secret", "../nb.lproj/Texts"})
        EXPECT_EQ(foundation::localizedStringFromTable("close", table, folder), "close") << table;
    foundation::setCurrentLanguageForTesting("");
}

} // namespace
