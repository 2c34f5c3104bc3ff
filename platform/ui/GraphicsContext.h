#pragma once
// The drawing surface handed to View::draw(): a Cairo context in the view's bounds coordinates
// (points), with the few drawing calls the views need. Main thread only; lives for one draw.

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <cairo.h>

#include <vector>

namespace ui {

class Image;

class GraphicsContext {
public:
    explicit GraphicsContext(cairo_t* cairo) : m_cairo(cairo) {}

    // For drawing the calls below do not cover.
    cairo_t* cairo() const { return m_cairo; }

    void save() { cairo_save(m_cairo); }
    void restore() { cairo_restore(m_cairo); }
    void translate(double dx, double dy) { cairo_translate(m_cairo, dx, dy); }
    void clipToRect(Rect rect, double cornerRadius = 0);

    void setFillColor(const Color& color) { m_fill = color; }
    void setStrokeColor(const Color& color) { m_stroke = color; }
    void setLineWidth(double width) { m_lineWidth = width; }

    void fillRect(Rect rect, double cornerRadius = 0);
    // Fills rectangles that do not overlap, as one shape.
    void fillRects(const std::vector<Rect>& rects);
    // The line runs inside the rectangle, as a layer's border does.
    void strokeRect(Rect rect, double cornerRadius = 0);
    void fillEllipse(Rect rect);
    void strokeEllipse(Rect rect);
    void strokeLine(Point from, Point to);

    // Scales the picture to the rectangle; a picture with cap insets stretches only its middle.
    void drawImage(const Image& image, Rect rect, double alpha = 1);
    // Draws the picture at its own size with its top left corner at the point.
    void drawImage(const Image& image, Point at, double alpha = 1);

private:
    void setSource(const Color& color);
    void addRectPath(Rect rect, double cornerRadius);
    void addEllipsePath(Rect rect);

    cairo_t* m_cairo;
    Color m_fill = Color::blackColor();
    Color m_stroke = Color::blackColor();
    double m_lineWidth = 1;
};

} // namespace ui
