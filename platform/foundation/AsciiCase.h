#pragma once
// Case-insensitive comparison of ASCII texts (header field and host names). Any thread.

#include <algorithm>
#include <string_view>

namespace foundation {

inline bool equalsIgnoringASCIICase(std::string_view a, std::string_view b)
{
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return std::ranges::equal(a, b, [&](unsigned char x, unsigned char y) { return lower(x) == lower(y); });
}

} // namespace foundation
