/*
 * Splits and normalises text byte by byte; trimmed and words return views into the caller's
 * buffer, which has to outlive them, while lowercase returns its own copy.
 */
#include "platform/web/CssText.h"

#include <cctype>

namespace web::css {

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
}

std::string lowercase(std::string_view text)
{
    std::string out(text);
    // std::tolower is undefined for negative values, and a byte above 127 can be one where char is
    // signed, hence the cast.
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i]))
            ++i;
        if (i > start)
            out.push_back(text.substr(start, i - start));
    }
    return out;
}

} // namespace web::css
