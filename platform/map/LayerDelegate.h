#pragma once
// What a layer tells its delegate about its loading. Main thread only; the delegate is not owned
// (its owner clears it or removes the layer before it dies). A layer that left its map view
// reports nothing more.

#include "platform/foundation/Error.h"

namespace map {

class Layer;

class LayerDelegate {
public:
    virtual ~LayerDelegate() = default;

    // The layer's description has arrived and been read; it is ready to draw or query.
    virtual void layerDidLoad(Layer& layer) {}
    // The description could not be had or read (logged already); the layer stays empty.
    virtual void layerDidFailToLoad(Layer& layer, const foundation::Error& error) {}
};

} // namespace map
