#pragma once
// One record of a map service: its attributes (a JSON object, nulls kept) and its point
// geometry, if any. Immutable once made, so one Feature may be shared by every thread.

#include "platform/foundation/Value.h"
#include "platform/map/Point.h"

#include <memory>
#include <optional>

namespace map {

class Feature;
using FeatureRef = std::shared_ptr<const Feature>;

class Feature {
public:
    // attributes should be a dictionary; anything else is kept as an empty one.
    Feature(foundation::Value attributes, std::optional<Point> geometry);

    // A feature of a query reply: {"attributes":{...},"geometry":{"x":..,"y":..}}. Null when
    // the record is not an object or its attributes are not one; a geometry without two numbers
    // is left out, the feature kept.
    static FeatureRef featureWithJSON(const foundation::Value& json);

    const foundation::Value& attributes() const { return m_attributes; }
    // One attribute, a null Value when absent.
    const foundation::Value& attribute(std::string_view name) const { return m_attributes[name]; }
    const std::optional<Point>& geometry() const { return m_geometry; }

private:
    foundation::Value m_attributes;
    std::optional<Point> m_geometry;
};

} // namespace map
