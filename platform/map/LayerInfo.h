#pragma once
// A feature layer's description (`<service>/<id>?f=json`): id, name, geometry type, fields with
// their coded-value domains, extent. Plain value read from outside input: any thread.

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "platform/map/Envelope.h"
#include "platform/map/Field.h"
#include "platform/map/SpatialReference.h"

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace map {

struct LayerInfo {
    int id = 0;
    std::string name;
    std::string geometryType; // "" when the layer does not say
    std::vector<Field> fields;
    Envelope extent; // null when the layer does not say
    std::optional<SpatialReference> spatialReference;

    // Most fields, and most pairs of one domain, a description may hold.
    static constexpr std::size_t MaximumFields = 1000;
    static constexpr std::size_t MaximumCodedValues = 100000;

    // The field of that name, or nullptr.
    const Field* field(std::string_view name) const;

    // Strict: any present member of the wrong type fails the whole description (Malformed),
    // coded-value pairs included. A domain of another kind is no coded-value domain.
    static std::expected<LayerInfo, foundation::Error> infoWithJSON(const foundation::Value& json);
};

} // namespace map
