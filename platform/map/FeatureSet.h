#pragma once
// The features of a query reply (`<layer>/query?...&f=json`). Plain value read from outside
// input: any thread; its features are immutable and shared.

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "platform/map/Feature.h"

#include <expected>
#include <vector>

namespace map {

struct FeatureSet {
    std::vector<FeatureRef> features;
    // Records left out because they were no feature (not an object, attributes not an object).
    std::size_t skipped = 0;

    // Most features one reply may hold.
    static constexpr std::size_t MaximumFeatures = 100000;

    // Strict per document ("features" must be an array), forgiving per record: a record that is
    // no feature is left out and counted, a geometry without two numbers is left off its feature.
    static std::expected<FeatureSet, foundation::Error> featureSetWithJSON(const foundation::Value& json);
};

} // namespace map
