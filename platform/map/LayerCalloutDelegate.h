#pragma once
// Asked when a graphic of a graphics layer is tapped: whether the map view's callout should show
// for it at the tapped place. The delegate may fill the callout (MapView::callout()) before it
// answers, or answer false and show the callout itself. Main thread only; not owned.

#include "platform/map/Graphic.h"
#include "platform/map/Point.h"

namespace map {

class GraphicsLayer;

class LayerCalloutDelegate {
public:
    virtual ~LayerCalloutDelegate() = default;

    virtual bool willShowForFeature(GraphicsLayer& layer, const GraphicRef& graphic, Point mapPoint) = 0;
};

} // namespace map
