// Draws the duty-free catalogue's bundle pictures (the shopping-list toggle off and on, the
// picture of a product that has none, and the tablet's search field) into resources/images as @2x PNGs. Run by hand when the
// artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-dutyfree-images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/draw-dutyfree
//   /tmp/draw-dutyfree resources/images

#include "draw-images.h"

using namespace drawing;

namespace {

// A shopping bag in a 26-point square: its body and its handle.
void bag(cairo_t* cr)
{
    roundedRect(cr, 5, 9, 16, 14, 2);
    cairo_stroke(cr);
    cairo_arc(cr, 13, 9, 4, M_PI, 2 * M_PI);
    cairo_stroke(cr);
}

// The toggle: a bag with a plus while the product is off the list, a filled bag with a tick on it.
void toggle(const std::string& name, bool added)
{
    draw(name, 26, 26, [added](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 1.8);
        set(cr, Mint);
        bag(cr);
        if (added) {
            roundedRect(cr, 5, 9, 16, 14, 2);
            cairo_fill(cr);
            set(cr, Ink);
            cairo_set_line_width(cr, 2.2);
            cairo_move_to(cr, 9, 16);
            cairo_line_to(cr, 12, 19);
            cairo_line_to(cr, 17.5, 12.5);
            cairo_stroke(cr);
        } else {
            line(cr, 13, 12.5, 13, 19.5);
            line(cr, 9.5, 16, 16.5, 16);
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];

    toggle("favorite_add", false);
    toggle("favorite_added", true);

    // No picture: a grey card with a bag and a crossed-out frame, drawn at the list picture's size
    // and scaled to fit on the detail.
    draw("dutyfree_noimage", 100, 110, [](cairo_t* cr) {
        set(cr, Field);
        roundedRect(cr, 2, 2, 96, 106, 8);
        cairo_fill(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        set(cr, White, 0.35);
        cairo_set_line_width(cr, 3);
        roundedRect(cr, 28, 42, 44, 40, 5);
        cairo_stroke(cr);
        cairo_arc(cr, 50, 42, 11, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        line(cr, 22, 92, 78, 24);
    });

    // The tablet catalogue's search field: a rounded dark field with a light rim, stretched from
    // its middle, so only the corners keep their shape.
    draw("search_bar", 30, 30, [](cairo_t* cr) {
        set(cr, Field);
        roundedRect(cr, 1, 1, 28, 28, 6);
        cairo_fill_preserve(cr);
        set(cr, White, 0.25);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
    return 0;
}
