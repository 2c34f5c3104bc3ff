/*
 * Does the layout arithmetic on rectangles kept as an origin and a size, with the far edges
 * computed on demand. Negative sizes are not normalised: shrinking a rectangle too far can produce
 * them, and isEmpty() counts them as empty. Intersection and union work on edges and turn the
 * result back into a size.
 */
#pragma once
// Points, sizes, rectangles and edge insets in points (one point is two pixels on screen).
// Plain values: copy them freely on any thread.

#include <algorithm>
#include <cmath>

namespace ui {

struct Point {
    double x = 0;
    double y = 0;

    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    constexpr bool operator==(const Size&) const = default;
};

// Distances inward from each edge when used with Rect::inset(); negative values push the edge
// outward.
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    constexpr bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
    constexpr bool operator==(const EdgeInsets&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

    constexpr double x() const { return origin.x; }
    constexpr double y() const { return origin.y; }
    constexpr double width() const { return size.width; }
    constexpr double height() const { return size.height; }
    constexpr double minX() const { return origin.x; }
    constexpr double minY() const { return origin.y; }
    constexpr double midX() const { return origin.x + size.width / 2; }
    constexpr double midY() const { return origin.y + size.height / 2; }
    constexpr double maxX() const { return origin.x + size.width; }
    constexpr double maxY() const { return origin.y + size.height; }
    constexpr Point center() const { return {midX(), midY()}; }

    constexpr bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    // Half-open, as the platform's: a point on the right or bottom edge is outside.
    constexpr bool contains(Point p) const
    {
        return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }
    // Unlike the test for a point, shared right and bottom edges count as inside, so a rectangle
    // contains itself.
    constexpr bool contains(const Rect& r) const
    {
        return r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
    }
    // Rectangles that only touch along an edge do not intersect, since their common part has no
    // area.
    constexpr bool intersects(const Rect& r) const { return !intersection(r).isEmpty(); }

    // The common part; an empty rectangle at the origin when there is none.
    constexpr Rect intersection(const Rect& r) const
    {
        double x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
        double x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
        // Spans 0 to 10 and 5 to 15 share 5 to 10, a width of 5. Spans 0 to 10 and 10 to 20 give
        // x1 equal to x0, so nothing is shared.
        if (x1 <= x0 || y1 <= y0)
            return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr Rect united(const Rect& r) const
    {
        // An empty side is ignored, so a default Rect can start a running union without pulling
        // the result toward the origin.
        if (isEmpty())
            return r;
        if (r.isEmpty())
            return *this;
        double x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
        return {x0, y0, std::max(maxX(), r.maxX()) - x0, std::max(maxY(), r.maxY()) - y0};
    }
    constexpr Rect offsetBy(double dx, double dy) const { return {x() + dx, y() + dy, width(), height()}; }
    constexpr Rect insetBy(double dx, double dy) const
    {
        // The inset is taken from both sides: (0, 0, 100, 50) by 10 and 5 gives (10, 5, 80, 40).
        return {x() + dx, y() + dy, width() - 2 * dx, height() - 2 * dy};
    }
    constexpr Rect inset(const EdgeInsets& e) const
    {
        return {x() + e.left, y() + e.top, width() - e.left - e.right, height() - e.top - e.bottom};
    }
    // The smallest rectangle on whole points that holds this one.
    Rect integral() const
    {
        // The far edge is rounded, not the width. From x 0.6 with width 1 the edges are 0.6 and
        // 1.6, giving 0 to 2; rounding the width alone would cut off the end.
        double x0 = std::floor(minX()), y0 = std::floor(minY());
        return {x0, y0, std::ceil(maxX()) - x0, std::ceil(maxY()) - y0};
    }

    constexpr bool operator==(const Rect&) const = default;
};

} // namespace ui
