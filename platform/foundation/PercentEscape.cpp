/*
 * Escapes text byte by byte: a byte the URL may carry is copied, another becomes a '%' and two
 * uppercase hex digits. The two public functions differ only in which bytes they let through.
 */
#include "platform/foundation/PercentEscape.h"

namespace foundation {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

bool isReserved(unsigned char c)
{
    static constexpr std::string_view Reserved = ":/?#[]@!$&'()*+,;=";
    return Reserved.find(char(c)) != std::string_view::npos;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

void appendEscaped(std::string& out, unsigned char c)
{
    out += '%';
    out += HexDigits[c >> 4];
    out += HexDigits[c & 0x0F];
}

} // namespace

std::string escapeQueryComponent(std::string_view text)
{
    std::string out;
    // Worst case: each byte grows to three, so the loop does not reallocate.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (isUnreserved(c))
            out += char(c);
        else
            appendEscaped(out, c);
    }
    return out;
}

std::string escapeURLString(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // Only the '%' needs this test, since the hex digits after it are unreserved: "%20" stays,
        // while "50% off" becomes "50%25%20off" and a final "%4" becomes "%254".
        bool startsEscape = c == '%' && i + 2 < text.size() && isHexDigit(text[i + 1]) && isHexDigit(text[i + 2]);
        if (isUnreserved(c) || isReserved(c) || startsEscape)
            out += char(c);
        else
            appendEscaped(out, c);
    }
    return out;
}

} // namespace foundation
