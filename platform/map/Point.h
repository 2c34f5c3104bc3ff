#pragma once
// A position in the base map's spatial reference (map units, for the terminal grid metres).
// Plain value: copy it freely on any thread.

namespace map {

struct Point {
    double x = 0;
    double y = 0;

    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Point&) const = default;
};

} // namespace map
