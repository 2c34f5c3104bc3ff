// Draws the home screen's bundle pictures (the twelve tile icons, the badge and the airport logo)
// into resources/images as @2x PNGs. Run by hand when the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-home-images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/draw-home
//   /tmp/draw-home resources/images

#include "draw-icon-shapes.h"
#include "draw-images.h"

using namespace drawing;

namespace {

// A 32-point tile icon in ink, lines 2.2 points wide.
void icon(const std::string& name, const std::function<void(cairo_t*)>& paint)
{
    draw(name, 32, 32, [&](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        set(cr, Ink);
        cairo_set_line_width(cr, 2.2);
        paint(cr);
    });
}


} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];

    icon("flights-symbol", shapes::flights);
    icon("train-symbol", shapes::train);
    icon("bus-symbol", shapes::bus);
    icon("parking-symbol", [](cairo_t* cr) {
        roundedRect(cr, 4.5, 4.5, 23, 23, 6);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 2.8);
        cairo_move_to(cr, 13, 23);
        cairo_line_to(cr, 13, 10);
        cairo_line_to(cr, 17, 10);
        cairo_arc(cr, 17, 14.25, 4.25, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, 13, 18.5);
        cairo_stroke(cr);
    });
    icon("restaurants-symbol", shapes::restaurants);
    icon("shops-symbol", shapes::shops);
    icon("promotion-symbol", shapes::promotion);
    icon("map-symbol", shapes::map);
    icon("messages-symbol", shapes::messages);
    icon("taxi-symbol", [](cairo_t* cr) {
        polygon(cr, {8.5, 13, 11.5, 7.5, 20.5, 7.5, 23.5, 13});
        cairo_stroke(cr);
        roundedRect(cr, 4.5, 13, 23, 8.5, 2.5);
        cairo_stroke(cr);
        cairo_arc(cr, 10, 22.5, 2.8, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 22, 22.5, 2.8, 0, 2 * M_PI);
        cairo_fill(cr);
        roundedRect(cr, 13, 3, 6, 3, 1);
        cairo_fill(cr);
    });
    icon("mallpaper-symbol", shapes::mallpaper);
    icon("dawnpass-symbol", shapes::dawnpass);

    // The count badge: a purple pill with a white rim, stretched on its middle column.
    draw("BadgeIcon", 25, 20, [](cairo_t* cr) {
        roundedRect(cr, 1, 1, 23, 18, 9);
        set(cr, Purple);
        cairo_fill_preserve(cr);
        set(cr, White);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });

    // The airport's mark: the airliner in a mint roundel.
    draw("home-logo", 44, 44, [](cairo_t* cr) {
        cairo_arc(cr, 22, 22, 21, 0, 2 * M_PI);
        set(cr, Mint);
        cairo_fill(cr);
        cairo_arc(cr, 22, 22, 17.5, 0, 2 * M_PI);
        set(cr, Background, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        set(cr, Background);
        cairo_translate(cr, 22, 22);
        cairo_rotate(cr, M_PI / 4);
        cairo_scale(cr, 0.85, 0.85);
        cairo_translate(cr, -16, -16);
        shapes::airplane(cr);
    });
    return 0;
}
