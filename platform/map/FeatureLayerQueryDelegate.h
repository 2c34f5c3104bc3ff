#pragma once
// Hears how a feature layer's selection ended. Main thread only; not owned. A layer that left its
// map view, or began a newer selection, reports nothing more of the old one.

#include "platform/foundation/Error.h"
#include "platform/map/Feature.h"

#include <vector>

namespace map {

class FeatureLayer;

class FeatureLayerQueryDelegate {
public:
    virtual ~FeatureLayerQueryDelegate() = default;

    virtual void featureLayerDidSelectFeatures(FeatureLayer& layer, const std::vector<FeatureRef>& features) = 0;
    virtual void featureLayerDidFailToSelectFeatures(FeatureLayer& layer, const foundation::Error& error) {}
};

} // namespace map
