// Draws the future-flight entry's check mark and the push switch bar's explanation bubble into
// resources/images as @2x PNGs. Run by hand when the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-push-images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/draw
//   /tmp/draw resources/images

#include "draw-images.h"

using namespace drawing;

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];

    draw("check", 20, 20, [](cairo_t* cr) {
        set(cr, {163 / 255.0, 215 / 255.0, 214 / 255.0});
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, 4, 10.5);
        cairo_line_to(cr, 8.5, 15);
        cairo_line_to(cr, 16, 5);
        cairo_stroke(cr);
    });
    // Stretched between caps of 22 (top), 22 (left), 41 (bottom) and 57 (right): the tail at the
    // bottom right points down at the switch.
    draw("pushNotificationBackground", 90, 72, [](cairo_t* cr) {
        roundedRect(cr, 1, 1, 88, 56, 8);
        set(cr, Purple);
        cairo_fill(cr);
        polygon(cr, {58, 56, 72, 56, 65, 68});
        set(cr, Purple);
        cairo_fill(cr);
    });
    return 0;
}
