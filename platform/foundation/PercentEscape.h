#pragma once
// Percent-escaping of texts for URLs, on their UTF-8 bytes. Pure functions: any thread.

#include <string>
#include <string_view>

namespace foundation {

// For one key or value of a query (or any single URL component): everything but the unreserved
// characters A-Z a-z 0-9 - . _ ~ is escaped, so "a b&c=d" becomes "a%20b%26c%3Dd".
std::string escapeQueryComponent(std::string_view text);

// For a whole URL text typed or configured as plain text: escapes blanks, control characters,
// non-ASCII bytes and characters that are never valid in a URL, and a '%' that does not start an
// escape; keeps the reserved characters (: / ? # & = ...) and existing %XX escapes as they are.
std::string escapeURLString(std::string_view text);

} // namespace foundation
