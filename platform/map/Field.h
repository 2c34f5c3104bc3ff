#pragma once
// One attribute field of a feature layer: its name, type and, when the field has a coded-value
// domain, the domain's pairs. Plain value: copy it freely on any thread.

#include "platform/foundation/Value.h"

#include <string>

namespace map {

struct Field {
    std::string name;
    std::string type; // as the service names it ("integer", "string"...)
    // The domain's pairs as an array of {"code": number, "name": string}; null when the field has
    // no coded-value domain.
    foundation::Value codedValues;

    bool hasCodedValues() const { return codedValues.isArray(); }
};

} // namespace map
