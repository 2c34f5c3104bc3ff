// What the picture-drawing scripts share: the app's palette, a few path helpers, and drawing one
// w × h point picture at scale 2 into "<folder>/<name>@2x.png".

#pragma once

#include <cairo.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

namespace drawing {

struct Rgb {
    double r, g, b;
};
constexpr Rgb Background{32 / 255.0, 32 / 255.0, 32 / 255.0};
constexpr Rgb Ink{33 / 255.0, 33 / 255.0, 33 / 255.0};
constexpr Rgb TopBar{25 / 255.0, 25 / 255.0, 25 / 255.0};
constexpr Rgb Field{57 / 255.0, 57 / 255.0, 57 / 255.0};
constexpr Rgb Mint{163 / 255.0, 231 / 255.0, 214 / 255.0};
constexpr Rgb Purple{124 / 255.0, 41 / 255.0, 82 / 255.0};
constexpr Rgb White{1, 1, 1};

// Where draw() writes; set from the command line.
inline std::string outputFolder = "resources/images";

inline void set(cairo_t* cr, Rgb c, double alpha = 1)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

inline void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

inline void line(cairo_t* cr, double x1, double y1, double x2, double y2)
{
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

inline void polygon(cairo_t* cr, std::initializer_list<double> points)
{
    auto it = points.begin();
    cairo_move_to(cr, it[0], it[1]);
    for (it += 2; it != points.end(); it += 2)
        cairo_line_to(cr, it[0], it[1]);
    cairo_close_path(cr);
}

// One picture of w × h points, drawn in points at scale 2.
inline void draw(const std::string& name, double w, double h, const std::function<void(cairo_t*)>& paint)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w * 2), int(h * 2));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, (outputFolder + "/" + name + "@2x.png").c_str());
    cairo_surface_destroy(surface);
}

} // namespace drawing
