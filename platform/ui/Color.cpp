/*
 * Gives image patterns alpha 1, while a null image stays clear.
 */
#include "platform/ui/Color.h"

namespace ui {

Color Color::patternImage(std::shared_ptr<const Image> image)
{
    Color c;
    if (image) {
        c.m_alpha = 1;
        c.m_pattern = std::move(image);
    }
    return c;
}

} // namespace ui
