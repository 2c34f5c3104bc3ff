/*
 * Centres a picture on a view point, shifts it by its offset and draws it in that same frame;
 * without a picture nothing is drawn.
 */
#include "platform/map/PictureMarkerSymbol.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

namespace map {

PictureMarkerSymbol::PictureMarkerSymbol(std::shared_ptr<const ui::Image> image)
    : m_image(std::move(image)), m_size(m_image ? m_image->size() : ui::Size{})
{
}

ui::Rect PictureMarkerSymbol::frameAt(ui::Point at) const
{
    // For the 48-point pin with offset (0, 24) at y 100, the top is 100 - 24 - 24 = 52 and the
    // bottom 100.
    return {at.x + m_offset.x - m_size.width / 2, at.y - m_offset.y - m_size.height / 2, m_size.width, m_size.height};
}

void PictureMarkerSymbol::draw(ui::GraphicsContext& context, ui::Point at) const
{
    if (m_image)
        context.drawImage(*m_image, frameAt(at));
}

} // namespace map
