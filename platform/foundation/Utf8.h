#pragma once
// UTF-8 text counted and cut by characters (code points) rather than bytes, so that "Øs" is two
// characters where it is three bytes. Pure functions: any thread.

#include <cstddef>
#include <optional>
#include <string_view>

namespace foundation {

// The characters of the text: the bytes that do not continue a sequence (a stray byte of text
// that is not well formed counts as one).
std::size_t utf8CharacterCount(std::string_view text);

// The characters of text that must be well-formed UTF-8; nothing when it is not.
std::optional<std::size_t> wellFormedUtf8CharacterCount(std::string_view text);

// The text without its first `count` characters (empty when it has no more).
std::string_view dropUtf8Characters(std::string_view text, std::size_t count);

} // namespace foundation
