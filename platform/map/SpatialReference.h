#pragma once
// The coordinate system of a map service, by its well-known id; every layer of one map shares
// the base layer's. Plain value: copy it freely on any thread.

namespace map {

struct SpatialReference {
    int wkid = 0;

    constexpr bool operator==(const SpatialReference&) const = default;
};

} // namespace map
