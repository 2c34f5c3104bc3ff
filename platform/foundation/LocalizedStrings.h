#pragma once
// The user-visible texts in Norwegian (nb) and English (en): string tables in the bundle's
// <language>.lproj/Localizable.strings, in the `"key" = "value";` text format. Thread-safe; each
// language's table is read once and kept for the life of the process.

#include "platform/foundation/Error.h"

#include <cstddef>
#include <expected>
#include <map>
#include <string>
#include <string_view>

namespace foundation {

inline constexpr const char* StringsErrorDomain = "StringsErrorDomain";

class LocalizedStrings {
public:
    // Parses the text of a table: quoted keys and values with \" \\ \n \t \r \uXXXX escapes,
    // /* */ and // comments. The error names the line where parsing stopped.
    static std::expected<LocalizedStrings, Error> parse(std::string_view text);

    // The bundle's table for "nb" or "en"; empty (and logged) when missing or broken.
    static const LocalizedStrings& table(std::string_view language);

    const std::string* find(std::string_view key) const;
    std::size_t size() const { return m_entries.size(); }
    const std::map<std::string, std::string, std::less<>>& entries() const { return m_entries; }

private:
    std::map<std::string, std::string, std::less<>> m_entries;
};

// "nb" or "en": $QXA_LANGUAGE when it names one of them, else nb for a locale (LC_ALL, LC_MESSAGES,
// LANG, in that order) starting with "nb", "no" or "nn", else en.
std::string currentLanguage();
// Tests: switch the language in-process; an empty text returns to the environment's choice.
void setCurrentLanguageForTesting(std::string_view language);

// The current language's text for the key; the default when the table has no such key.
std::string localizedString(std::string_view key, std::string_view defaultValue = " ");

} // namespace foundation
