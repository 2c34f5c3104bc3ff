// Draws the direction symbols of the tracked-flight rows ("departure_symbol_iPhone",
// "arrival_symbol_iPhone") into resources/images as @2x PNGs: a mint aeroplane over a runway line,
// climbing or descending; and the tablet board's tracked-flight markers ("IconFlightMarked", a mint
// disc with a dark aeroplane, and "IconFlightUnmarked", a grey ring with a plus). Run by hand when
// the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-flight-symbols.cpp $(pkg-config --cflags --libs cairo) -o /tmp/symbols
//   /tmp/symbols resources/images

#include "draw-images.h"

using namespace drawing;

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

void symbol(const std::string& name, double angle)
{
    draw(name, Size, Size, [angle](cairo_t* cr) {
        set(cr, Mint);
        cairo_set_line_width(cr, 1.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        line(cr, 2, 22, 22, 22);
        cairo_translate(cr, 12, 10.5);
        cairo_rotate(cr, angle);
        cairo_scale(cr, 0.9, 0.9);
        aeroplane(cr);
    });
}

constexpr double MarkerSize = 28;

void markers()
{
    draw("IconFlightMarked", MarkerSize, MarkerSize, [](cairo_t* cr) {
        set(cr, Mint);
        cairo_arc(cr, 14, 14, 13, 0, 2 * M_PI);
        cairo_fill(cr);
        set(cr, Ink);
        cairo_translate(cr, 14, 14);
        cairo_rotate(cr, -M_PI / 4);
        cairo_scale(cr, 0.95, 0.95);
        aeroplane(cr);
    });
    draw("IconFlightUnmarked", MarkerSize, MarkerSize, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 120 / 255.0, 120 / 255.0, 120 / 255.0);
        cairo_set_line_width(cr, 1.5);
        cairo_arc(cr, 14, 14, 12.25, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 1.8);
        line(cr, 14, 8.5, 14, 19.5);
        line(cr, 8.5, 14, 19.5, 14);
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];
    symbol("departure_symbol_iPhone", -M_PI / 6);
    symbol("arrival_symbol_iPhone", M_PI / 6);
    markers();
    return 0;
}
