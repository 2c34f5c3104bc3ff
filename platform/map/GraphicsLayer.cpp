/*
 * Keeps graphics in the order added and derives from them a cached drawing order, which draw walks
 * forwards and hitTest backwards, so the graphic painted last is the first one found. Changes to
 * the list pass through changed(), which drops the cache and asks for a redraw; the order is
 * rebuilt at its next use. Symbol frames are computed in screen points from the map view, so both
 * walks need the layer to be in one.
 */
#include "platform/map/GraphicsLayer.h"

#include "platform/map/MapView.h"
#include "platform/ui/GraphicsContext.h"

#include <algorithm>
#include <unordered_set>

namespace map {

GraphicsLayer::GraphicsLayer()
{
    // No map view is attached during construction, so this sets the loaded state without reporting
    // it.
    didLoad(std::nullopt, {}, {});
}

void GraphicsLayer::addGraphic(GraphicRef graphic)
{
    if (!graphic)
        return;
    m_graphics.push_back(std::move(graphic));
    changed();
}

void GraphicsLayer::addGraphics(const std::vector<GraphicRef>& graphics)
{
    for (const auto& graphic : graphics)
        if (graphic)
            m_graphics.push_back(graphic);
    changed();
}

void GraphicsLayer::removeGraphic(const GraphicRef& graphic)
{
    std::erase(m_graphics, graphic);
    changed();
}

void GraphicsLayer::removeGraphics(const std::vector<GraphicRef>& graphics)
{
    // Hashing the pointers first lets one pass over the layer do the removal, whatever the number
    // of graphics given.
    std::unordered_set<const Graphic*> gone;
    for (const auto& graphic : graphics)
        gone.insert(graphic.get());
    std::erase_if(m_graphics, [&](const GraphicRef& g) { return gone.contains(g.get()); });
    changed();
}

void GraphicsLayer::removeAllGraphics()
{
    m_graphics.clear();
    changed();
}

void GraphicsLayer::setRenderer(std::shared_ptr<SimpleRenderer> renderer)
{
    m_renderer = std::move(renderer);
    // The cached order stays valid, since it depends on draw indexes and not on symbols.
    setNeedsDisplay();
}

void GraphicsLayer::changed()
{
    m_drawOrderValid = false;
    setNeedsDisplay();
}

const std::vector<GraphicRef>& GraphicsLayer::drawOrder() const
{
    if (!m_drawOrderValid) {
        m_drawOrder = m_graphics;
        // Stability keeps the order added among equal indexes: A(1), B(0), C(1) are drawn B, A, C,
        // and hitTest tries C first.
        std::ranges::stable_sort(m_drawOrder, {}, &Graphic::drawIndex);
        m_drawOrderValid = true;
    }
    return m_drawOrder;
}

const Symbol* GraphicsLayer::symbolOf(const Graphic& graphic) const
{
    if (graphic.symbol())
        return graphic.symbol().get();
    return m_renderer ? m_renderer->symbol().get() : nullptr;
}

void GraphicsLayer::draw(ui::GraphicsContext& context)
{
    MapView* view = mapView();
    if (!view)
        return;
    ui::Rect visible = view->bounds();
    for (const GraphicRef& graphic : drawOrder()) {
        const Symbol* symbol = symbolOf(*graphic);
        if (!symbol || !graphic->geometry())
            continue;
        ui::Point at = view->toScreenPoint(*graphic->geometry());
        if (symbol->frameAt(at).intersects(visible))
            symbol->draw(context, at);
    }
}

GraphicRef GraphicsLayer::hitTest(ui::Point point) const
{
    MapView* view = mapView();
    if (!view)
        return nullptr;
    const auto& order = drawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Symbol* symbol = symbolOf(**it);
        if (!symbol || !(*it)->geometry())
            continue;
        ui::Rect frame = symbol->frameAt(view->toScreenPoint(*(*it)->geometry()));
        // Grown on all four sides: a frame from x 100 to 120 is hit from 89 to 131, edges
        // included.
        ui::Rect slop{frame.x() - HitSlop, frame.y() - HitSlop, frame.width() + 2 * HitSlop, frame.height() + 2 * HitSlop};
        if (point.x >= slop.minX() && point.x <= slop.maxX() && point.y >= slop.minY() && point.y <= slop.maxY())
            return *it;
    }
    return nullptr;
}

} // namespace map
