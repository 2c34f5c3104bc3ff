/*
 * Turns rectangle, ellipse, line and picture calls into Cairo paths and paint operations on a
 * context owned by the caller. Shape calls return early when their colour is clear; otherwise they
 * load the colour through setSource, build a path and end with a fill or stroke, which also
 * empties the path for the next call. Pictures go through drawSlice, once for a plain picture and
 * up to nine times for one with cap insets. Fill colour, stroke colour and line width live in the
 * object rather than in Cairo, so save and restore leave them as they are.
 */
#include "platform/ui/GraphicsContext.h"

#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

// Draws the pixel rectangle `source` of the surface into `target` (points), without bleeding in
// the pixels around it.
void drawSlice(cairo_t* cr, cairo_surface_t* surface, double sx, double sy, double sw, double sh, Rect target,
               double alpha)
{
    // Covers caps of zero width and slices squeezed to nothing. A zero scale would also put the
    // Cairo context into an error state that stops all later drawing.
    if (sw <= 0 || sh <= 0 || target.width() <= 0 || target.height() <= 0)
        return;
    // Sampling from a sub-surface with padded edges is what keeps neighbouring slices out: the
    // filter repeats the slice's own border pixels instead of reading past them.
    cairo_surface_t* slice = cairo_surface_create_for_rectangle(surface, sx, sy, sw, sh);
    cairo_save(cr);
    cairo_rectangle(cr, target.x(), target.y(), target.width(), target.height());
    // The clip is set before the scale, while coordinates are still those of the target; padding
    // would otherwise paint beyond it.
    cairo_clip(cr);
    cairo_translate(cr, target.x(), target.y());
    cairo_scale(cr, target.width() / sw, target.height() / sh);
    cairo_set_source_surface(cr, slice, 0, 0);
    // Extend and filter belong to the source pattern, so they have to follow the call that sets
    // the source.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(slice);
}

} // namespace

void GraphicsContext::setSource(const Color& color)
{
    if (auto& image = color.pattern()) {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image->surface());
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t matrix;
        // A pattern matrix maps drawing space to picture space, so it scales up: at scale 2, point
        // 10 reads pixel 20 and the tile repeats at its size in points.
        cairo_matrix_init_scale(&matrix, image->scale(), image->scale());
        cairo_pattern_set_matrix(pattern, &matrix);
        cairo_set_source(m_cairo, pattern);
        // The context holds its own reference to the pattern by now.
        cairo_pattern_destroy(pattern);
        return;
    }
    cairo_set_source_rgba(m_cairo, color.red(), color.green(), color.blue(), color.alpha());
}

void GraphicsContext::addRectPath(Rect r, double radius)
{
    // Two corners can't take more than a side: a radius of 30 on a 100 by 20 rectangle becomes 10,
    // giving round ends.
    radius = std::min({radius, r.width() / 2, r.height() / 2});
    if (radius <= 0) {
        cairo_rectangle(m_cairo, r.x(), r.y(), r.width(), r.height());
        return;
    }
    constexpr double quarter = std::numbers::pi / 2;
    // Starts afresh so that the first arc is not joined by a line to an earlier point. The arcs
    // then run clockwise from the top right corner, and Cairo draws the straight sides between
    // them.
    cairo_new_sub_path(m_cairo);
    cairo_arc(m_cairo, r.maxX() - radius, r.minY() + radius, radius, -quarter, 0);
    cairo_arc(m_cairo, r.maxX() - radius, r.maxY() - radius, radius, 0, quarter);
    cairo_arc(m_cairo, r.minX() + radius, r.maxY() - radius, radius, quarter, 2 * quarter);
    cairo_arc(m_cairo, r.minX() + radius, r.minY() + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(m_cairo);
}

// Narrows the current clip and can't widen it; callers bracket it with save and restore to get the
// old clip back.
void GraphicsContext::clipToRect(Rect rect, double cornerRadius)
{
    addRectPath(rect, cornerRadius);
    cairo_clip(m_cairo);
}

void GraphicsContext::fillRect(Rect rect, double cornerRadius)
{
    if (m_fill.isClear())
        return;
    setSource(m_fill);
    addRectPath(rect, cornerRadius);
    cairo_fill(m_cairo);
}

void GraphicsContext::fillRects(const std::vector<Rect>& rects)
{
    if (m_fill.isClear() || rects.empty())
        return;
    setSource(m_fill);
    for (Rect r : rects)
        cairo_rectangle(m_cairo, r.x(), r.y(), r.width(), r.height());
    cairo_fill(m_cairo);
}

void GraphicsContext::strokeRect(Rect rect, double cornerRadius)
{
    if (m_stroke.isClear() || m_lineWidth <= 0)
        return;
    // Cairo centres a line on its path, so the path moves in by half the width. With width 2 and
    // radius 8, the path is inset by 1 with radius 7, and the outer edge lands on the rectangle
    // with radius 8.
    double half = m_lineWidth / 2;
    setSource(m_stroke);
    cairo_set_line_width(m_cairo, m_lineWidth);
    addRectPath(rect.insetBy(half, half), std::max(0.0, cornerRadius - half));
    cairo_stroke(m_cairo);
}

// Callers rule out empty rectangles first, since scaling by zero is an error in Cairo. The path
// must be empty on entry, or the arc would be joined to its last point.
void GraphicsContext::addEllipsePath(Rect rect)
{
    // Scaling a unit circle gives the ellipse; the path keeps its shape once the scale is undone.
    cairo_save(m_cairo);
    cairo_translate(m_cairo, rect.midX(), rect.midY());
    cairo_scale(m_cairo, rect.width() / 2, rect.height() / 2);
    cairo_arc(m_cairo, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(m_cairo);
}

void GraphicsContext::fillEllipse(Rect rect)
{
    if (m_fill.isClear() || rect.isEmpty())
        return;
    addEllipsePath(rect);
    setSource(m_fill);
    cairo_fill(m_cairo);
}

// The line is centred on the outline, unlike strokeRect: half of its width falls outside the
// rectangle.
void GraphicsContext::strokeEllipse(Rect rect)
{
    if (m_stroke.isClear() || rect.isEmpty())
        return;
    addEllipsePath(rect);
    setSource(m_stroke);
    cairo_set_line_width(m_cairo, m_lineWidth);
    cairo_stroke(m_cairo);
}

void GraphicsContext::strokeLine(Point from, Point to)
{
    if (m_stroke.isClear())
        return;
    setSource(m_stroke);
    cairo_set_line_width(m_cairo, m_lineWidth);
    cairo_move_to(m_cairo, from.x, from.y);
    cairo_line_to(m_cairo, to.x, to.y);
    cairo_stroke(m_cairo);
}

void GraphicsContext::drawImage(const Image& image, Point at, double alpha)
{
    drawImage(image, Rect{at, image.size()}, alpha);
}

void GraphicsContext::drawImage(const Image& image, Rect rect, double alpha)
{
    double s = image.scale();
    double pw = image.pixelWidth(), ph = image.pixelHeight();
    if (!image.isResizable()) {
        drawSlice(m_cairo, image.surface(), 0, 0, pw, ph, rect, alpha);
        return;
    }
    // Nine slices: corners keep their size, edges stretch one way, the middle both ways. When the
    // target is smaller than the caps, the caps shrink in proportion.
    EdgeInsets c = image.capInsets();
    // With caps of 4 and 4 and a target 6 wide, the factor is 0.75 and both caps draw 3 wide,
    // leaving no middle. Without caps in a direction the factor is 1, which avoids dividing by
    // zero.
    double fx = std::min(1.0, c.left + c.right > 0 ? rect.width() / (c.left + c.right) : 1.0);
    double fy = std::min(1.0, c.top + c.bottom > 0 ? rect.height() / (c.top + c.bottom) : 1.0);
    // Source edges are in pixels and target edges in points, hence the scale on the caps here
    // only.
    double sxs[] = {0, c.left * s, pw - c.right * s, pw};
    double sys[] = {0, c.top * s, ph - c.bottom * s, ph};
    double dxs[] = {rect.minX(), rect.minX() + c.left * fx, rect.maxX() - c.right * fx, rect.maxX()};
    double dys[] = {rect.minY(), rect.minY() + c.top * fy, rect.maxY() - c.bottom * fy, rect.maxY()};
    // Caps that cover the whole picture leave no middle: the pixel line at the seam stretches instead.
    auto source = [](const double* edges, int i, double size) {
        double start = edges[i], length = edges[i + 1] - edges[i];
        // A picture 20 pixels wide with caps of 10 and 10 has a middle of length 0, so pixel 10 is
        // used. The clamp keeps the line inside the picture when the left cap reaches its far
        // edge.
        if (i == 1 && length < 1) {
            start = std::clamp(std::floor(edges[1]), 0.0, size - 1);
            length = 1;
        }
        return std::pair{start, length};
    };
    for (int row = 0; row < 3; ++row) {
        auto [sy, sh] = source(sys, row, ph);
        for (int col = 0; col < 3; ++col) {
            auto [sx, sw] = source(sxs, col, pw);
            drawSlice(m_cairo, image.surface(), sx, sy, sw, sh,
                      {dxs[col], dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row]}, alpha);
        }
    }
}

} // namespace ui
