#pragma once
// Something the geographic map marks with a titled pin: where it is, its title and subtitle. Kinds of
// annotation derive from it. Main thread only; the map view shares ownership of those it shows.

#include "platform/map/CoordinateRegion.h"

#include <string>

namespace map {

class Annotation {
public:
    virtual ~Annotation() = default;
    virtual Coordinate coordinate() const = 0;
    virtual std::string title() const { return {}; }
    virtual std::string subtitle() const { return {}; }
};

} // namespace map
