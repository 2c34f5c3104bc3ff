/*
 * Finds the text for a key in the program's language. localizedString asks currentLanguage for the
 * language, looks the key up in that language's table and falls back to the caller's default. A
 * table is read on first use, when loadTable finds the .strings file and Parser turns it into a
 * map, and it then stays cached. g_mutex guards the caches and the test override; it is not
 * recursive, so code holding it must not call currentLanguage or table. preferredLanguages
 * separately lists language tags from the environment.
 */
#include "platform/foundation/LocalizedStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <tuple>
#include <unicode/utf8.h>

namespace foundation {

namespace {

// Reads entries of the form "key" = "value"; from left to right with one cursor, m_at, which never
// passes the end of the text. It holds only a view, so the text must outlive the parser; the
// entries returned own their strings.
class Parser {
public:
    // A UTF-8 byte order mark is dropped, or the first key would not start with a quote.
    explicit Parser(std::string_view text)
        : m_text(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text)
    {
    }

    std::expected<std::map<std::string, std::string, std::less<>>, Error> entries()
    {
        std::map<std::string, std::string, std::less<>> entries;
        while (skipSpaceAndComments()) {
            auto key = quoted();
            if (!key)
                return fail("expected a quoted key");
            skipSpaceAndComments();
            if (!consume('='))
                return fail("expected '=' after \"" + *key + "\"");
            skipSpaceAndComments();
            auto value = quoted();
            if (!value)
                return fail("expected a quoted value for \"" + *key + "\"");
            skipSpaceAndComments();
            if (!consume(';'))
                return fail("expected ';' after the value of \"" + *key + "\"");
            // A key given twice keeps its last value.
            entries.insert_or_assign(std::move(*key), std::move(*value));
        }
        // The loop ends both at the end of the text and at an unterminated comment; this tells
        // them apart.
        if (m_broken)
            return fail("unterminated comment");
        return entries;
    }

private:
    std::unexpected<Error> fail(std::string message) const
    {
        // Lines count from 1, by the newlines before the cursor. An unterminated comment leaves
        // the cursor at its start, so the line named is the one where it opens.
        const long line = 1 + long(std::count(m_text.begin(), m_text.begin() + long(m_at), '\n'));
        return std::unexpected(Error{StringsErrorDomain, line, "line " + std::to_string(line) + ": " + message});
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    bool lookingAt(std::string_view what) const { return m_text.substr(m_at).starts_with(what); }

    bool consume(char c)
    {
        if (atEnd() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }

    // False at the end of the text (or in an unterminated comment).
    bool skipSpaceAndComments()
    {
        while (!atEnd()) {
            const char c = m_text[m_at];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++m_at;
            } else if (lookingAt("//")) {
                const auto end = m_text.find('\n', m_at);
                m_at = end == std::string_view::npos ? m_text.size() : end + 1;
            } else if (lookingAt("/*")) {
                const auto end = m_text.find("*/", m_at + 2);
                if (end == std::string_view::npos) {
                    m_broken = true;
                    return false;
                }
                m_at = end + 2;
            } else {
                return true;
            }
        }
        return false;
    }

    // Takes exactly four hex digits. from_chars stops at the first other character, so "12G4" ends
    // after two and fails. The cursor moves only on success.
    std::optional<char32_t> hex4()
    {
        unsigned value = 0;
        const char* begin = m_text.data() + m_at;
        if (m_text.size() - m_at < 4 || std::from_chars(begin, begin + 4, value, 16).ptr != begin + 4)
            return std::nullopt;
        m_at += 4;
        return char32_t(value);
    }

    static void appendUtf8(std::string& out, char32_t c)
    {
        char bytes[4];
        std::int32_t length = 0;
        UBool error = false;
        U8_APPEND(bytes, length, 4, UChar32(c), error);
        if (!error)
            out.append(bytes, std::size_t(length));
    }

    // \uXXXX, joining a surrogate pair written as two escapes.
    bool unicodeEscape(std::string& out)
    {
        auto c = hex4();
        if (!c)
            return false;
        if (*c >= 0xD800 && *c <= 0xDBFF && (lookingAt("\\u") || lookingAt("\\U"))) {
            const std::size_t mark = m_at;
            m_at += 2;
            auto low = hex4();
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                // For D83D followed by DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                appendUtf8(out, 0x10000 + ((*c - 0xD800) << 10) + (*low - 0xDC00));
                return true;
            }
            m_at = mark;
        }
        // Half of a surrogate pair is no character by itself; refusing it fails the string and
        // with it the whole parse.
        if (*c >= 0xD800 && *c <= 0xDFFF)
            return false;
        appendUtf8(out, *c);
        return true;
    }

    // nullopt stands for a missing opening quote, a missing closing quote or a bad Unicode escape,
    // and entries() reports all three alike. A raw newline between the quotes is kept as part of
    // the text.
    std::optional<std::string> quoted()
    {
        if (!consume('"'))
            return std::nullopt;
        std::string out;
        while (!atEnd()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd())
                break;
            const char escaped = m_text[m_at++];
            switch (escaped) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'u':
            case 'U':
                if (!unicodeEscape(out))
                    return std::nullopt;
                break;
            default: out += escaped; break; // \" \\ \' and any other character stand for themselves
            }
        }
        return std::nullopt;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    bool m_broken = false;
};

// For language "nb" and table "Localizable" the file is nb.lproj/Localizable.strings. A failure is
// logged and gives an empty table, which table() caches, so the file is not tried again and the
// error is not repeated at every text.
LocalizedStrings loadTable(const std::filesystem::path& folder, std::string_view language, std::string_view tableName)
{
    const std::string name = std::string(language) + ".lproj/" + std::string(tableName) + ".strings";
    // A table name is one file name: no folders of its own.
    const auto file = tableName.find('/') == std::string_view::npos ? Bundle::resourcePath(folder, name) : std::nullopt;
    if (!file) {
        logError("LocalizedStrings::table", "missing " + name);
        return {};
    }
    std::ifstream in(*file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto table = LocalizedStrings::parse(text);
    if (!table) {
        logError("LocalizedStrings::table", name + " " + table.error().localizedDescription);
        return {};
    }
    return std::move(*table);
}

// Guards the two caches and the override below. Entries are never erased, and a std::map leaves
// its nodes in place as it grows, so the references table() returns stay valid after the lock is
// released.
std::mutex g_mutex;
std::map<std::string, LocalizedStrings, std::less<>> g_tables;
// Named tables by folder, table name and language.
std::map<std::tuple<std::string, std::string, std::string>, LocalizedStrings, std::less<>> g_namedTables;
std::string g_languageOverride;

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiLetterOrDigit(char c)
{
    return isAsciiLetter(c) || (c >= '0' && c <= '9');
}

// Matches by prefix, so "nb_NO.UTF-8" gives nb; names starting with no or nn are served by the nb
// texts too. Others, such as "C", give nullopt.
std::optional<std::string> languageNamed(std::string_view name)
{
    if (name.starts_with("nb") || name.starts_with("no") || name.starts_with("nn"))
        return "nb";
    if (name.starts_with("en"))
        return "en";
    return std::nullopt;
}

} // namespace

std::expected<LocalizedStrings, Error> LocalizedStrings::parse(std::string_view text)
{
    auto entries = Parser(text).entries();
    if (!entries)
        return std::unexpected(entries.error());
    LocalizedStrings table;
    table.m_entries = std::move(*entries);
    return table;
}

const LocalizedStrings& LocalizedStrings::table(std::string_view language)
{
    std::lock_guard lock(g_mutex);
    auto found = g_tables.find(language);
    // Loading under the lock means that threads asking for the same language at once read its file
    // only once.
    if (found == g_tables.end())
        found = g_tables.emplace(std::string(language), loadTable(Bundle::main().bundlePath(), language, "Localizable")).first;
    return found->second;
}

const LocalizedStrings& LocalizedStrings::table(std::string_view language, std::string_view tableName,
                                                const std::filesystem::path& folder)
{
    std::lock_guard lock(g_mutex);
    auto key = std::make_tuple(folder.string(), std::string(tableName), std::string(language));
    auto found = g_namedTables.find(key);
    if (found == g_namedTables.end())
        found = g_namedTables.emplace(std::move(key), loadTable(folder, language, tableName)).first;
    return found->second;
}

const std::string* LocalizedStrings::find(std::string_view key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

namespace {

// The language of the messages locale (LC_ALL, LC_MESSAGES, LANG: the first one set), else en.
std::string localeLanguage()
{
    // The first variable with a non-empty value decides, even for a language without texts:
    // LC_ALL=de_DE with LANG=nb_NO gives en.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* locale = std::getenv(variable); locale && *locale)
            return languageNamed(locale).value_or("en");
    }
    return "en";
}

// The language is asked for at every text: an unknown QXA_LANGUAGE is reported once per value and
// fallback, not once per text.
void reportUnknownLanguage(std::string_view chosen, std::string_view fallback)
{
    static std::mutex mutex;
    static std::string reported;
    const std::string message = "QXA_LANGUAGE \"" + std::string(chosen) + "\" is neither \"nb\" nor \"en\": the texts are in "
        + std::string(fallback);
    {
        std::lock_guard lock(mutex);
        if (reported == message)
            return;
        reported = message;
    }
    logError("foundation::currentLanguage", message);
}

} // namespace

std::string currentLanguage()
{
    {
        // The override comes before the environment and is returned as it was set, without a check
        // against the known languages.
        std::lock_guard lock(g_mutex);
        if (!g_languageOverride.empty())
            return g_languageOverride;
    }
    const char* chosen = std::getenv("QXA_LANGUAGE");
    // Only these exact values count: "en_US" is reported as unknown and the locale decides. An
    // empty value counts as unset and is not reported.
    if (chosen && (std::string_view(chosen) == "nb" || std::string_view(chosen) == "en"))
        return chosen;
    std::string language = localeLanguage();
    if (chosen && *chosen)
        reportUnknownLanguage(chosen, language);
    return language;
}

void setCurrentLanguageForTesting(std::string_view language)
{
    std::lock_guard lock(g_mutex);
    // An empty language removes the override.
    g_languageOverride = language;
}

// Turns a POSIX locale name into a language tag: "nb_NO.UTF-8" loses its encoding and becomes
// "nb-NO", and "zh_hant_tw" becomes "zh-Hant-TW". "C" is too short for a language and "POSIX" too
// long, so both give an empty tag.
std::string languageTagFromLocale(std::string_view locale)
{
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::string tag;
    // start may equal the size: "en_" then yields an empty second part, which ends the tag as
    // "en". After a last part without a separator, start is size + 1 and the loop stops.
    for (std::size_t start = 0, index = 0; start <= locale.size(); ++index) {
        const std::size_t end = std::min(locale.find_first_of("_-", start), locale.size());
        std::string part(locale.substr(start, end - start));
        start = end + 1;
        const bool letters = std::all_of(part.begin(), part.end(), isAsciiLetter);
        // The language is two or three letters; a later subtag that is no subtag ends the tag.
        if (index == 0 && (!letters || part.size() < 2 || part.size() > 3))
            return {};
        if (part.empty() || part.size() > 8 || !std::all_of(part.begin(), part.end(), isAsciiLetterOrDigit))
            break;
        // Canonical case: language lower, script title, region upper.
        std::ranges::transform(part, part.begin(), [](char c) { return char(std::tolower((unsigned char)c)); });
        // Subtags of other kinds stay in lower case, and digits as in "es_419" are unchanged.
        if (index > 0 && letters && part.size() == 4)
            part[0] = char(std::toupper((unsigned char)part[0]));
        else if (index > 0 && letters && part.size() == 2)
            std::ranges::transform(part, part.begin(), [](char c) { return char(std::toupper((unsigned char)c)); });
        tag += (index > 0 ? "-" : "") + part;
    }
    return tag;
}

// Most wanted first: the test override, QXA_LANGUAGE, the LANGUAGE list, then the first locale
// variable set. Unlike currentLanguage, this is not limited to nb and en. A repeated tag keeps its
// earlier place, and the list is never empty.
std::vector<std::string> preferredLanguages()
{
    std::vector<std::string> languages;
    auto add = [&languages](std::string_view name) {
        std::string tag = languageTagFromLocale(name);
        if (!tag.empty() && std::find(languages.begin(), languages.end(), tag) == languages.end())
            languages.push_back(std::move(tag));
    };
    {
        std::lock_guard lock(g_mutex);
        add(g_languageOverride);
    }
    if (const char* chosen = std::getenv("QXA_LANGUAGE"))
        add(chosen);
    if (const char* list = std::getenv("LANGUAGE")) {
        for (std::string_view rest = list; !rest.empty();) {
            // "nb_NO:nb:en" adds nb-NO, nb and en in turn. The last item has no colon, so both
            // cuts are limited to the length of what is left.
            const std::size_t colon = std::min(rest.find(':'), rest.size());
            add(rest.substr(0, colon));
            rest.remove_prefix(std::min(colon + 1, rest.size()));
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* locale = std::getenv(variable); locale && *locale) {
            add(locale);
            break;
        }
    }
    if (languages.empty())
        languages.push_back("en");
    return languages;
}

std::string localizedString(std::string_view key, std::string_view defaultValue)
{
    // Placeholders are expanded only in a text from the table; the default for a missing key is
    // returned as given.
    const std::string* text = LocalizedStrings::table(currentLanguage()).find(key);
    // Page addresses in the tables point at the stand-in as the configuration does.
    return text ? Bundle::expandingPlaceholders(*text) : std::string(defaultValue);
}

std::string localizedStringFromTable(std::string_view key, std::string_view tableName,
                                     const std::filesystem::path& folder, std::string_view value)
{
    // Unlike localizedString, this returns the table's text without expanding placeholders. For a
    // missing key with an empty value the key itself is the result.
    if (const std::string* text = LocalizedStrings::table(currentLanguage(), tableName, folder).find(key))
        return *text;
    return std::string(value.empty() ? key : value);
}

} // namespace foundation
