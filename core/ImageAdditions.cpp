/*
 * Paints one solid colour over the whole canvas, drawn at scale 1 so points equal pixels.
 */
#include "core/ImageAdditions.h"

#include "platform/ui/GraphicsContext.h"

std::shared_ptr<ui::Image> imageWithColor(const ui::Color& color)
{
    return ui::Image::drawn({2, 2}, 1, [&color](ui::GraphicsContext& context) {
        context.setFillColor(color);
        context.fillRect({0, 0, 2, 2});
    });
}
