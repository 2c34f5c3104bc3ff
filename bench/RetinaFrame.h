#pragma once
// A phone screen's frame drawn at two pixels a point, as the device shows it, into one surface the
// benchmark keeps; and the pan the map benchmarks replay frame after frame. Main thread only.

#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"

#include <cairo.h>

namespace bench {

class RetinaFrame {
public:
    RetinaFrame() : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136)) {}
    ~RetinaFrame() { cairo_surface_destroy(m_surface); }
    RetinaFrame(const RetinaFrame&) = delete;
    RetinaFrame& operator=(const RetinaFrame&) = delete;

    void draw(ui::Window& window)
    {
        cairo_t* cr = cairo_create(m_surface);
        cairo_scale(cr, 2, 2);
        ui::Renderer::draw(window, cr);
        cairo_destroy(cr);
        cairo_surface_flush(m_surface);
    }

private:
    cairo_surface_t* m_surface;
};

// Back and forth over 40 points, one point a frame: the offset from the centre, -20 to 20.
inline int panOffset(int step)
{
    const int offset = step % 80 < 40 ? step % 40 : 40 - step % 40;
    return offset - 20;
}

} // namespace bench
