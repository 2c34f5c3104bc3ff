#pragma once
// A layer of graphics held in memory: markers drawn with their own symbol or the renderer's, in
// draw-index order, and found by a finger-sized hit test, topmost first. It has no service, so it
// is loaded from the start and reports nothing. Main thread only.

#include "platform/map/Graphic.h"
#include "platform/map/Layer.h"
#include "platform/map/SimpleRenderer.h"
#include "platform/ui/Geometry.h"

#include <memory>
#include <vector>

namespace map {

class LayerCalloutDelegate;

class GraphicsLayer : public Layer {
public:
    GraphicsLayer();

    // How far beside its symbol a tap still hits a graphic, in points: half a 22-point fingertip.
    static constexpr double HitSlop = 11;

    // In the order they were added.
    const std::vector<GraphicRef>& graphics() const { return m_graphics; }
    void addGraphic(GraphicRef graphic);
    void addGraphics(const std::vector<GraphicRef>& graphics);
    // Removes those graphics (the same objects); others are left.
    void removeGraphic(const GraphicRef& graphic);
    void removeGraphics(const std::vector<GraphicRef>& graphics);
    void removeAllGraphics();

    const std::shared_ptr<SimpleRenderer>& renderer() const { return m_renderer; }
    void setRenderer(std::shared_ptr<SimpleRenderer> renderer);

    LayerCalloutDelegate* calloutDelegate() const { return m_calloutDelegate; }
    void setCalloutDelegate(LayerCalloutDelegate* delegate) { m_calloutDelegate = delegate; }

    // The topmost graphic whose symbol, grown by HitSlop, holds the point (map view coordinates);
    // nullptr when none does or the layer is in no map view.
    GraphicRef hitTest(ui::Point point) const;

protected:
    void draw(ui::GraphicsContext& context) override;

private:
    const Symbol* symbolOf(const Graphic& graphic) const;
    // The graphics in drawing order (stable by draw index), rebuilt after changes.
    const std::vector<GraphicRef>& drawOrder() const;
    void changed();

    std::vector<GraphicRef> m_graphics;
    mutable std::vector<GraphicRef> m_drawOrder;
    mutable bool m_drawOrderValid = true;
    std::shared_ptr<SimpleRenderer> m_renderer;
    LayerCalloutDelegate* m_calloutDelegate = nullptr;
};

} // namespace map
