// Draws the taxi and car-rental screens' bundle pictures (the two tab items with their selected
// forms, a row's call button and the divider under a row) into resources/images as @2x PNGs.
// Run by hand when the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-taxi-images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/draw-taxi
//   /tmp/draw-taxi resources/images

#include "draw-images.h"

using namespace drawing;

namespace {

// A car seen from the side, its cabin above the body, in a 30-point square.
void car(cairo_t* cr)
{
    polygon(cr, {8, 14, 11, 8.5, 19, 8.5, 22, 14});
    cairo_stroke(cr);
    roundedRect(cr, 4, 14, 22, 8, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, 9.5, 23, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 20.5, 23, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
}

void taxi(cairo_t* cr)
{
    car(cr);
    // The roof sign.
    roundedRect(cr, 12, 4, 6, 3, 1);
    cairo_fill(cr);
}

void rental(cairo_t* cr)
{
    cairo_save(cr);
    cairo_translate(cr, -2, 2);
    car(cr);
    cairo_restore(cr);
    // A key hanging at the top right.
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, 24, 5.5, 2.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    line(cr, 24, 8, 24, 14);
    line(cr, 24, 11, 26, 11);
    line(cr, 24, 13.5, 26, 13.5);
}

void tabIcon(const std::string& name, bool selected, void (*paint)(cairo_t*))
{
    draw(name, 30, 30, [&](cairo_t* cr) {
        set(cr, selected ? Mint : White, selected ? 1 : 0.7);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        paint(cr);
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];
    tabIcon("tab-taxi-item", false, taxi);
    tabIcon("tab-taxi-item-selected", true, taxi);
    tabIcon("tab-rental-item", false, rental);
    tabIcon("tab-rental-item-selected", true, rental);
    // A handset on a mint disc.
    draw("call_button", 40, 40, [](cairo_t* cr) {
        set(cr, Mint);
        cairo_arc(cr, 20, 20, 18, 0, 2 * M_PI);
        cairo_fill(cr);
        set(cr, Ink);
        cairo_translate(cr, 20, 20);
        cairo_rotate(cr, -M_PI / 4);
        roundedRect(cr, -3, -9, 6, 18, 2);
        cairo_fill(cr);
        roundedRect(cr, -6.5, -11, 9, 6, 2.5);
        cairo_fill(cr);
        roundedRect(cr, -6.5, 5, 9, 6, 2.5);
        cairo_fill(cr);
    });
    // A grey rule that fades out towards both ends, stretched across a row.
    draw("service_divider", 300, 1, [](cairo_t* cr) {
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 300, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0, 77 / 255.0, 77 / 255.0, 77 / 255.0, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0.15, 77 / 255.0, 77 / 255.0, 77 / 255.0, 1);
        cairo_pattern_add_color_stop_rgba(fade, 0.85, 77 / 255.0, 77 / 255.0, 77 / 255.0, 1);
        cairo_pattern_add_color_stop_rgba(fade, 1, 77 / 255.0, 77 / 255.0, 77 / 255.0, 0);
        cairo_set_source(cr, fade);
        cairo_paint(cr);
        cairo_pattern_destroy(fade);
    });
    return 0;
}
