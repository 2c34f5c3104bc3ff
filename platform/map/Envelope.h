#pragma once
// An axis-aligned rectangle in map units (y grows north, unlike the screen). A default envelope
// is null: it holds no point, and the union with it is the other envelope.
// Plain value: copy it freely on any thread.

#include "platform/map/Point.h"

#include <algorithm>
#include <limits>

namespace map {

struct Envelope {
    static constexpr double Inf = std::numeric_limits<double>::infinity();

    double xmin = Inf;
    double ymin = Inf;
    double xmax = -Inf;
    double ymax = -Inf;

    constexpr Envelope() = default;
    constexpr Envelope(double xmin_, double ymin_, double xmax_, double ymax_)
        : xmin(xmin_), ymin(ymin_), xmax(xmax_), ymax(ymax_)
    {
    }
    // The envelope of width w and height h around a centre.
    static constexpr Envelope centeredAt(Point c, double w, double h)
    {
        return {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
    }

    // Holds no point at all (the default).
    constexpr bool isNull() const { return !(xmin <= xmax && ymin <= ymax); }
    // Null, or no area (a single point or a line): framing it means the finest level.
    constexpr bool isEmpty() const { return isNull() || xmin == xmax || ymin == ymax; }

    constexpr double width() const { return isNull() ? 0 : xmax - xmin; }
    constexpr double height() const { return isNull() ? 0 : ymax - ymin; }
    constexpr Point center() const { return {(xmin + xmax) / 2, (ymin + ymax) / 2}; }

    constexpr bool contains(Point p) const { return p.x >= xmin && p.x <= xmax && p.y >= ymin && p.y <= ymax; }
    constexpr bool intersects(const Envelope& o) const
    {
        return !isNull() && !o.isNull() && xmin <= o.xmax && o.xmin <= xmax && ymin <= o.ymax && o.ymin <= ymax;
    }

    constexpr Envelope unionWith(const Envelope& o) const
    {
        if (isNull())
            return o;
        if (o.isNull())
            return *this;
        return {std::min(xmin, o.xmin), std::min(ymin, o.ymin), std::max(xmax, o.xmax), std::max(ymax, o.ymax)};
    }
    constexpr Envelope unionWith(Point p) const { return unionWith(Envelope{p.x, p.y, p.x, p.y}); }

    // Scaled about its centre by a factor (1.4 grows each side by 40 %).
    constexpr Envelope expandBy(double factor) const
    {
        if (isNull())
            return *this;
        return centeredAt(center(), width() * factor, height() * factor);
    }

    constexpr bool operator==(const Envelope&) const = default;
};

} // namespace map
