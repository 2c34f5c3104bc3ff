/*
 * Shows one of two pictures, placed by the view's content mode. displayedImage chooses the
 * picture, and both draw and drawingBounds pass it through rectForContentMode, so the area
 * reported matches the area painted. The setters ask for display before and after a change,
 * because the old and the new picture may cover different areas.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/GraphicsContext.h"

#include <algorithm>

namespace ui {

ImageView::ImageView(Rect frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
    setOpaque(false);
}

ImageView::ImageView(std::shared_ptr<Image> image)
    : ImageView(Rect{{0, 0}, image ? image->size() : Size{}})
{
    // Moved only after the delegated constructor has read the size; a null picture gives an empty
    // frame.
    m_image = std::move(image);
}

void ImageView::setImage(std::shared_ptr<Image> image)
{
    setNeedsDisplay(); // the picture it replaces may reach further
    m_image = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlightedImage(std::shared_ptr<Image> image)
{
    setNeedsDisplay();
    m_highlightedImage = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted)
{
    // Switching the state can swap the displayed picture, and with it drawingBounds, so both areas
    // are marked.
    setNeedsDisplay();
    m_highlighted = highlighted;
    setNeedsDisplay();
}

const std::shared_ptr<Image>& ImageView::displayedImage() const
{
    return m_highlighted && m_highlightedImage ? m_highlightedImage : m_image;
}

Size ImageView::sizeThatFits(Size) const
{
    // Measures the normal picture even while highlighted, so highlighting does not alter the
    // fitted size. The offered size is ignored.
    return m_image ? m_image->size() : Size{};
}

void ImageView::draw(GraphicsContext& context)
{
    const auto& image = displayedImage();
    if (!image)
        return;
    // A resizable picture fills the bounds whatever the content mode says.
    ContentMode mode = image->isResizable() ? ContentMode::ScaleToFill : contentMode();
    context.drawImage(*image, rectForContentMode(mode, image->size(), bounds()));
}

Rect ImageView::drawingBounds() const
{
    const auto& image = displayedImage();
    if (!image || image->isResizable())
        return bounds();
    // A picture may spill over the bounds: 200x100 centred in 100x100 starts at x = -50, so the
    // union runs from -50 to 150.
    return bounds().united(rectForContentMode(contentMode(), image->size(), bounds()));
}

Rect ImageView::rectForContentMode(ContentMode mode, Size c, Rect b)
{
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
        return b;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // Keeps the divisions below from dividing by zero.
        if (c.width <= 0 || c.height <= 0)
            return b;
        double sx = b.width() / c.width, sy = b.height() / c.height;
        // For 200x100 in 100x100 the ratios are 0.5 and 1: fit takes 0.5 and gives 100x50 at y =
        // 25, fill takes 1 and gives 200x100 at x = -50.
        double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        double w = c.width * s, h = c.height * s;
        return {b.midX() - w / 2, b.midY() - h / 2, w, h};
    }
    default:
        break;
    }
    // Starts centred; the switch then changes just the axes the mode pins. Top with 40x20 in
    // 100x100 keeps x = 30 and sets y to 0, and Center falls through unchanged.
    double x = b.midX() - c.width / 2, y = b.midY() - c.height / 2;
    switch (mode) {
    case ContentMode::Top: y = b.minY(); break;
    case ContentMode::Bottom: y = b.maxY() - c.height; break;
    case ContentMode::Left: x = b.minX(); break;
    case ContentMode::Right: x = b.maxX() - c.width; break;
    case ContentMode::TopLeft: x = b.minX(); y = b.minY(); break;
    case ContentMode::TopRight: x = b.maxX() - c.width; y = b.minY(); break;
    case ContentMode::BottomLeft: x = b.minX(); y = b.maxY() - c.height; break;
    case ContentMode::BottomRight: x = b.maxX() - c.width; y = b.maxY() - c.height; break;
    default: break;
    }
    return {x, y, c.width, c.height};
}

} // namespace ui
