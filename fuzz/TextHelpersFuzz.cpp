// The text helpers that read outside text, chosen by the input's first byte: URL escaping (query
// component and whole URL), feed times, entity replacement and markup removal.

#include "fuzz/FuzzSupport.h"

#include "core/StringAdditions.h"
#include "core/Utils.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/PercentEscape.h"

#include <cctype>
#include <optional>
#include <string>

namespace {

// Takes upper-case letters only, so the query component check reports %c3 as broken but passes
// %C3.
bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Needs a character that isHexDigit accepts: '7' gives 7, and 'C' gives 67 - 65 + 10 = 12. Digits
// come before letters in ASCII, so one comparison tells them apart.
int hexValue(char c)
{
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
        // stray continuation byte such as 0x80 fits no case and gives 0, which must be refused
        // because the loop could not advance by it.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text is refused here, before the loop below reads
        // its missing bytes.
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// A query component escapes to unreserved characters and upper-case %XX only, and decodes back.
void queryComponent(std::string_view text)
{
    std::string escaped = foundation::escapeQueryComponent(text);
    std::string decoded;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        char c = escaped[i];
        if (c == '%') {
            // Both digits must lie inside the string, so the length is tested before they are
            // read.
            if (i + 2 >= escaped.size() || !isHexDigit(escaped[i + 1]) || !isHexDigit(escaped[i + 2]))
                FuzzSupport::fail("a query component escapes to a broken %XX: " + escaped);
            // Each escape gives one byte: %C3 is 12 * 16 + 3 = 195. A character of several bytes
            // is rebuilt from successive escapes.
            decoded += char(hexValue(escaped[i + 1]) * 16 + hexValue(escaped[i + 2]));
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~') {
            decoded += c;
        } else {
            FuzzSupport::fail("a query component escapes to a reserved character: " + escaped);
        }
    }
    if (decoded != text)
        FuzzSupport::fail("an escaped query component decodes to another text: " + escaped);
}

// A whole URL escapes to printable ASCII without blanks, every '%' starting an escape; escaping
// it again changes nothing.
void urlString(std::string_view text)
{
    std::string escaped = foundation::escapeURLString(text);
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // Unsigned, so bytes of 0x80 and above fall under the upper bound of the test below.
        auto c = static_cast<unsigned char>(escaped[i]);
        if (c <= ' ' || c >= 0x7F || std::string_view("\"<>\\^`{|}").find(char(c)) != std::string_view::npos)
            FuzzSupport::fail("an escaped URL keeps a character a URL cannot hold: " + escaped);
        // Worked out at every position but used only at a '%'. Either letter case passes here,
        // unlike in the query component check.
        bool hex = i + 2 < escaped.size() && std::isxdigit(static_cast<unsigned char>(escaped[i + 1]))
                && std::isxdigit(static_cast<unsigned char>(escaped[i + 2]));
        if (c == '%' && !hex)
            FuzzSupport::fail("an escaped URL has a '%' that starts no escape: " + escaped);
    }
    // An escape already present must be kept: if its '%' were escaped again, %20 would become
    // %2520.
    if (foundation::escapeURLString(escaped) != escaped)
        FuzzSupport::fail("escaping an escaped URL changes it: " + escaped);
}

// The quick reading of canonical feed times answers as the documented patterns do.
void feedTime(std::string_view text)
{
    using foundation::DateFormatter;
    // Built once and tried in this order: no zone, a literal Z, then a zone offset, which the
    // unquoted Z stands for.
    static const DateFormatter patterns[] = {
        {"yyyy-MM-dd'T'HH:mm:ss", foundation::TimeZone::utc(), foundation::PosixLocale},
        {"yyyy-MM-dd'T'HH:mm:ss'Z'", foundation::TimeZone::utc(), foundation::PosixLocale},
        {"yyyy-MM-dd'T'HH:mm:ssZ", foundation::TimeZone::utc(), foundation::PosixLocale},
    };
    std::optional<foundation::Date> expected;
    // The first pattern that reads the text decides. If none does, the expected date stays empty
    // and the quick reading must give nothing too.
    for (const auto& pattern : patterns)
        if ((expected = pattern.date(text)))
            break;
    auto read = Utils::dateFromDateTimeString(text);
    if (read != expected)
        FuzzSupport::fail("the feed time \"" + std::string(text) + "\" reads as "
                          + (read ? std::to_string(read->timeIntervalSince1970()) : "nothing") + ", the patterns say "
                          + (expected ? std::to_string(expected->timeIntervalSince1970()) : "nothing"));
}

void entities(std::string_view text)
{
    std::string replaced = Utils::replaceHtmlEntities(text);
    if (replaced.size() > text.size())
        FuzzSupport::fail("replacing entities made the text longer: " + replaced);
    // Valid output is demanded only for valid input, since bytes that were already broken may pass
    // through.
    if (isValidUtf8(text) && !isValidUtf8(replaced))
        FuzzSupport::fail("replacing entities broke the UTF-8 of: " + std::string(text));
}

// No tag is left: every '<' that remains is followed by '>' at once, or by no '>' at all.
void markup(std::string_view text)
{
    std::string stripped = stripByStrippingHTML(text);
    if (stripped.size() > text.size())
        FuzzSupport::fail("removing markup made the text longer");
    // Searching again from just after each '<' also tests nested ones. "<>" passes and so does "a
    // < b", but "<b>" fails because its '>' is two places on.
    for (std::size_t open = stripped.find('<'); open != std::string::npos; open = stripped.find('<', open + 1)) {
        std::size_t close = stripped.find('>', open + 1);
        if (close != std::string::npos && close != open + 1)
            FuzzSupport::fail("a tag is left after removing markup: " + stripped);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input has no byte to choose a helper with.
    if (size == 0)
        return 0;
    std::string_view text = FuzzSupport::text(data + 1, size - 1);
    // The remainder maps every byte value to a helper: 7 % 5 is 2, which picks the feed times. The
    // choosing byte is not part of the text, so a one-byte input tests empty text.
    switch (data[0] % 5) {
    case 0: queryComponent(text); break;
    case 1: urlString(text); break;
    case 2: feedTime(text); break;
    case 3: entities(text); break;
    case 4: markup(text); break;
    }
    return 0;
}
