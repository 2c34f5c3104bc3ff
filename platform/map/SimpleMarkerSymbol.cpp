/*
 * Draws a filled circle and its optional outline in the square that frameAt centres on the given
 * point.
 */
#include "platform/map/SimpleMarkerSymbol.h"

#include "platform/ui/GraphicsContext.h"

namespace map {

SimpleMarkerSymbol::SimpleMarkerSymbol(ui::Color color, double size)
    : m_color(color), m_size(size)
{
}

ui::Rect SimpleMarkerSymbol::frameAt(ui::Point at) const
{
    // Size 10 at (50, 20) gives the square from (45, 15) to (55, 25).
    return {at.x - m_size / 2, at.y - m_size / 2, m_size, m_size};
}

void SimpleMarkerSymbol::draw(ui::GraphicsContext& context, ui::Point at) const
{
    ui::Rect frame = frameAt(at);
    if (!m_color.isClear()) {
        context.setFillColor(m_color);
        context.fillEllipse(frame);
    }
    // Stroked after the fill, which would otherwise cover the line's inner half.
    if (m_outlineWidth > 0 && !m_outlineColor.isClear()) {
        context.setStrokeColor(m_outlineColor);
        context.setLineWidth(m_outlineWidth);
        context.strokeEllipse(frame);
    }
}

} // namespace map
