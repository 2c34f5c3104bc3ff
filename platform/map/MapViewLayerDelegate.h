#pragma once
// What a map view tells its layer delegate: the map has loaded (its base layer gave it a spatial
// reference and extent) and each layer's spatial reference is known. For one base layer the map's
// report comes first. Main thread only; the delegate is not owned.

namespace map {

class Layer;
class MapView;

class MapViewLayerDelegate {
public:
    virtual ~MapViewLayerDelegate() = default;

    virtual void mapViewDidLoad(MapView& mapView) {}
    // `matches`: the layer's spatial reference is the map's (or one of them is not stated).
    virtual void layerDidInitializeSpatialReferenceStatus(Layer& layer, bool matches) {}
};

} // namespace map
