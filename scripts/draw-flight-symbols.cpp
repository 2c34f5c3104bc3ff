// Draws the direction symbols of the tracked-flight rows ("departure_symbol_iPhone",
// "arrival_symbol_iPhone") into resources/images as @2x PNGs: a mint aeroplane over a runway line,
// climbing or descending. Run by hand when the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-flight-symbols.cpp $(pkg-config --cflags --libs cairo) -o /tmp/symbols
//   /tmp/symbols resources/images

#include <cairo.h>

#include <cmath>
#include <string>

namespace {

constexpr double Size = 24;

// An aeroplane seen from above, nose to the right, centred on the origin, 18 points long.
void aeroplane(cairo_t* cr)
{
    cairo_move_to(cr, 9, 0);
    cairo_curve_to(cr, 9, -1.3, 7.5, -1.3, 6.5, -1.3);
    cairo_line_to(cr, 2, -1.3);
    cairo_line_to(cr, -2.5, -8);
    cairo_line_to(cr, -4.5, -8);
    cairo_line_to(cr, -2, -1.3);
    cairo_line_to(cr, -6.5, -1.3);
    cairo_line_to(cr, -8, -4);
    cairo_line_to(cr, -9.3, -4);
    cairo_line_to(cr, -8.5, 0);
    cairo_line_to(cr, -9.3, 4);
    cairo_line_to(cr, -8, 4);
    cairo_line_to(cr, -6.5, 1.3);
    cairo_line_to(cr, -2, 1.3);
    cairo_line_to(cr, -4.5, 8);
    cairo_line_to(cr, -2.5, 8);
    cairo_line_to(cr, 2, 1.3);
    cairo_line_to(cr, 6.5, 1.3);
    cairo_curve_to(cr, 7.5, 1.3, 9, 1.3, 9, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void draw(const std::string& folder, const std::string& name, double angle)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(Size * 2), int(Size * 2));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
    cairo_set_source_rgb(cr, 163 / 255.0, 231 / 255.0, 214 / 255.0);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 2, 22);
    cairo_line_to(cr, 22, 22);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 12, 10.5);
    cairo_rotate(cr, angle);
    cairo_scale(cr, 0.9, 0.9);
    aeroplane(cr);
    cairo_restore(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, (folder + "/" + name + "@2x.png").c_str());
    cairo_surface_destroy(surface);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : ".";
    draw(folder, "departure_symbol_iPhone", -M_PI / 6);
    draw(folder, "arrival_symbol_iPhone", M_PI / 6);
    return 0;
}
