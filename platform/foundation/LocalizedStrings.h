#pragma once
// The user-visible texts in Norwegian (nb) and English (en): string tables in the bundle's
// <language>.lproj/Localizable.strings, in the `"key" = "value";` text format, and named tables of
// a module's own resource folder (<folder>/<language>.lproj/<Table>.strings). Thread-safe; each
// table is read once and kept for the life of the process.

#include "platform/foundation/Error.h"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

inline constexpr const char* StringsErrorDomain = "StringsErrorDomain";

class LocalizedStrings {
public:
    // Parses the text of a table: quoted keys and values with \" \\ \n \t \r \uXXXX escapes,
    // /* */ and // comments. The error names the line where parsing stopped.
    static std::expected<LocalizedStrings, Error> parse(std::string_view text);

    // The bundle's table for "nb" or "en"; empty (and logged) when missing or broken.
    static const LocalizedStrings& table(std::string_view language);
    // The table `tableName` of a resource folder for "nb" or "en"; empty (and logged) when missing,
    // broken, or when the name would lead out of the folder.
    static const LocalizedStrings& table(std::string_view language, std::string_view tableName,
                                         const std::filesystem::path& folder);

    const std::string* find(std::string_view key) const;
    std::size_t size() const { return m_entries.size(); }
    const std::map<std::string, std::string, std::less<>>& entries() const { return m_entries; }

private:
    std::map<std::string, std::string, std::less<>> m_entries;
};

// "nb" or "en": $QXA_LANGUAGE when it names one of them, else nb for a locale (LC_ALL, LC_MESSAGES,
// LANG, in that order) starting with "nb", "no" or "nn", else en. Any other $QXA_LANGUAGE is logged
// with the language taken instead.
std::string currentLanguage();
// Tests: switch the language in-process; an empty text returns to the environment's choice.
// The chosen language also comes first among the preferred languages.
void setCurrentLanguageForTesting(std::string_view language);

// The user's languages, most preferred first, as BCP 47 tags ("nb-NO"): $QXA_LANGUAGE, then each
// entry of $LANGUAGE, then the messages locale (LC_ALL, LC_MESSAGES, LANG: the first one set),
// without repeats; "C" and "POSIX" name no language. Never empty: "en" when nothing names one.
std::vector<std::string> preferredLanguages();
// A locale name as a BCP 47 tag: "nb_NO.UTF-8" is "nb-NO", "sr_RS@latin" is "sr-RS"; empty for
// "C", "POSIX" or a name that is no language.
std::string languageTagFromLocale(std::string_view locale);

// The current language's text for the key; the default when the table has no such key.
std::string localizedString(std::string_view key, std::string_view defaultValue = " ");
// The current language's text for the key in the named table of a resource folder; when the table
// lacks the key: `value`, or the key itself when `value` is empty.
std::string localizedStringFromTable(std::string_view key, std::string_view tableName,
                                     const std::filesystem::path& folder, std::string_view value = {});

} // namespace foundation
