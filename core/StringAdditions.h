#pragma once
// Small text helpers used across the system: the MD5 name of a cached file, markup removal, the
// language-specific lookup of dictionary keys, and a few general string tests.
// Stateless: safe on any thread.

#include "platform/foundation/Value.h"
#include "platform/foundation/Whitespace.h"

#include <optional>
#include <string>
#include <string_view>

// The MD5 digest of the text's UTF-8 bytes as 32 lower-case hex digits; nullopt for an empty text,
// which therefore names no file.
std::optional<std::string> md5(std::string_view text);
std::optional<std::string> fileNameFromUrlString(std::string_view urlString);

// The text with every "<...>" tag (at least one character between the brackets) removed; a lone "<"
// without a closing ">" stays.
std::string stripByStrippingHTML(std::string_view text);

// In English, the value under `key` + "eng" when there is one; otherwise (and in every other
// language) the value under `key`. Null when absent or when `dictionary` is not a dictionary.
foundation::Value objectForKeyLocalized(const foundation::Value& dictionary, std::string_view key);

// Yes when the text holds nothing but white space and line ends.
bool isEmpty(std::string_view text);
// The text at both ends stripped of white space and line ends: the platform's own helper.
using foundation::trimmingWhitespaceAndNewlines;
// The text between the first `start` and the next `end` after it (or the end of the text when no
// `end` follows); nullopt when `start` is missing or nothing lies between.
std::optional<std::string> stringBetweenString(std::string_view text, std::string_view start, std::string_view end);
// Yes when `needle` occurs in the text; an empty needle never does.
bool containsString(std::string_view text, std::string_view needle);
// Appends "&key=value" when `key` does not occur in the URL; otherwise replaces what follows the key
// and one more character (the "="), up to the next "&" or the end, by `value`.
std::string urlStringByAddigGetValue(std::string_view urlString, std::string_view value, std::string_view key);
