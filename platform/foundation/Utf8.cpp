/*
 * Finds character boundaries by telling trail bytes from the others, without decoding; only the
 * well-formed count decodes and validates.
 */
#include "platform/foundation/Utf8.h"

#include <unicode/utf8.h>

#include <algorithm>

namespace foundation {

namespace {

bool continuesSequence(char byte)
{
    return U8_IS_TRAIL(static_cast<unsigned char>(byte));
}

} // namespace

std::size_t utf8CharacterCount(std::string_view text)
{
    return std::size_t(std::ranges::count_if(text, [](char byte) { return !continuesSequence(byte); }));
}

std::optional<std::size_t> wellFormedUtf8CharacterCount(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        UChar32 character;
        // Moves `at` past the whole sequence and gives a negative character for an ill-formed one.
        U8_NEXT(bytes, at, text.size(), character);
        if (character < 0)
            return std::nullopt;
    }
    return count;
}

std::string_view dropUtf8Characters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (; at < text.size() && count > 0; --count) {
        // Steps over the first byte, then its trail bytes. Dropping one character from "Øs" moves
        // `at` from 0 to 2 and leaves "s".
        ++at;
        while (at < text.size() && continuesSequence(text[at]))
            ++at;
    }
    return text.substr(at);
}

} // namespace foundation
