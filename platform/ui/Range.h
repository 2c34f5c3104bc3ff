#pragma once
// A stretch of text: a start and a length in bytes of its UTF-8 form (what std::string::find gives).
// A plain value.

#include <cstddef>

namespace ui {

struct Range {
    std::size_t location = 0;
    std::size_t length = 0;

    constexpr std::size_t end() const { return location + length; }
    constexpr bool operator==(const Range&) const = default;
};

} // namespace ui
