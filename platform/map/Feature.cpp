/*
 * Turns one record of a query reply into a shared, immutable feature. The attributes decide
 * whether there is a feature at all, while an unusable geometry merely leaves it without a point.
 */
#include "platform/map/Feature.h"

#include <cmath>

namespace map {

namespace {

std::optional<Point> pointWithJSON(const foundation::Value& geometry)
{
    const foundation::Value& x = geometry["x"];
    const foundation::Value& y = geometry["y"];
    // Booleans are numbers to Value but never coordinates.
    auto coordinate = [](const foundation::Value& v) { return v.isInteger() || v.isReal(); };
    // Both numbers are needed, so a record with x alone gets no point.
    if (!coordinate(x) || !coordinate(y))
        return std::nullopt;
    Point p{x.doubleValue(), y.doubleValue()};
    // An infinity or NaN would spread through every later conversion to screen points.
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return std::nullopt;
    return p;
}

} // namespace

Feature::Feature(foundation::Value attributes, std::optional<Point> geometry)
    : m_attributes(attributes.isDictionary() ? std::move(attributes) : foundation::Value(foundation::Dictionary{}))
    , m_geometry(geometry)
{
}

FeatureRef Feature::featureWithJSON(const foundation::Value& json)
{
    const foundation::Value& attributes = json["attributes"];
    if (!attributes.isDictionary())
        return nullptr;
    return std::make_shared<const Feature>(attributes, pointWithJSON(json["geometry"]));
}

} // namespace map
