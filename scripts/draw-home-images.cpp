// Draws the home screen's bundle pictures (the twelve tile icons, the badge and the airport logo)
// into resources/images as @2x PNGs. Run by hand when the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-home-images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/draw-home
//   /tmp/draw-home resources/images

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

// An airliner seen from above, nose up, in a 32-point square.
void airplane(cairo_t* cr)
{
    roundedRect(cr, 14.4, 2.5, 3.2, 25.5, 1.6);
    cairo_fill(cr);
    polygon(cr, {16, 10.5, 29.5, 18, 29.5, 20.5, 16, 16.5, 2.5, 20.5, 2.5, 18});
    cairo_fill(cr);
    polygon(cr, {16, 23, 22, 27, 22, 28.8, 16, 27.2, 10, 28.8, 10, 27});
    cairo_fill(cr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];

    icon("flights-symbol", [](cairo_t* cr) {
        cairo_translate(cr, 16, 16);
        cairo_rotate(cr, M_PI / 4);
        cairo_translate(cr, -16, -16);
        airplane(cr);
    });
    icon("train-symbol", [](cairo_t* cr) {
        roundedRect(cr, 8, 3.5, 16, 19.5, 4.5);
        cairo_stroke(cr);
        roundedRect(cr, 11, 7, 10, 6, 1.5);
        cairo_fill(cr);
        cairo_arc(cr, 12.3, 18, 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 19.7, 18, 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
        line(cr, 11.5, 23, 8, 28.5);
        line(cr, 20.5, 23, 24, 28.5);
        line(cr, 10, 26.5, 22, 26.5);
    });
    icon("bus-symbol", [](cairo_t* cr) {
        roundedRect(cr, 7, 3.5, 18, 21, 3.5);
        cairo_stroke(cr);
        roundedRect(cr, 10, 7, 12, 8, 1.5);
        cairo_fill(cr);
        cairo_arc(cr, 11.3, 19.5, 1.5, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 20.7, 19.5, 1.5, 0, 2 * M_PI);
        cairo_fill(cr);
        roundedRect(cr, 9, 24.5, 3.5, 4, 1);
        cairo_fill(cr);
        roundedRect(cr, 19.5, 24.5, 3.5, 4, 1);
        cairo_fill(cr);
        line(cr, 4.5, 8, 4.5, 12);
        line(cr, 27.5, 8, 27.5, 12);
    });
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
    icon("restaurants-symbol", [](cairo_t* cr) {
        cairo_move_to(cr, 7.5, 4.5);
        cairo_line_to(cr, 7.5, 10.5);
        cairo_curve_to(cr, 7.5, 14, 14.5, 14, 14.5, 10.5);
        cairo_line_to(cr, 14.5, 4.5);
        cairo_stroke(cr);
        line(cr, 11, 4.5, 11, 27.5);
        cairo_move_to(cr, 21.5, 4);
        cairo_curve_to(cr, 26.5, 6, 26.5, 15, 21.5, 17);
        cairo_close_path(cr);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
        line(cr, 21.5, 4, 21.5, 27.5);
    });
    icon("shops-symbol", [](cairo_t* cr) {
        polygon(cr, {6, 11, 26, 11, 24.5, 27.5, 7.5, 27.5});
        cairo_stroke(cr);
        cairo_arc(cr, 16, 11, 5, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, 11.5, 15, 1.2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 20.5, 15, 1.2, 0, 2 * M_PI);
        cairo_fill(cr);
    });
    icon("promotion-symbol", [](cairo_t* cr) {
        polygon(cr, {4.5, 16.5, 15.5, 5.5, 26.5, 5.5, 26.5, 16.5, 15.5, 27.5});
        cairo_stroke(cr);
        cairo_arc(cr, 21, 11, 2, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.8);
        line(cr, 12.5, 20.5, 18.5, 14.5);
        cairo_arc(cr, 12.8, 15.2, 1.3, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 18.2, 19.8, 1.3, 0, 2 * M_PI);
        cairo_fill(cr);
    });
    icon("map-symbol", [](cairo_t* cr) {
        polygon(cr, {3.5, 8, 11, 5, 21, 9, 28.5, 6, 28.5, 24, 21, 27, 11, 23, 3.5, 26});
        cairo_stroke(cr);
        line(cr, 11, 5, 11, 23);
        line(cr, 21, 9, 21, 27);
    });
    icon("messages-symbol", [](cairo_t* cr) {
        roundedRect(cr, 4, 5.5, 24, 16.5, 4.5);
        cairo_stroke(cr);
        polygon(cr, {10, 21.5, 9, 28, 16.5, 21.5});
        cairo_fill(cr);
        line(cr, 9.5, 11.5, 22.5, 11.5);
        line(cr, 9.5, 16, 18.5, 16);
    });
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
    icon("mallpaper-symbol", [](cairo_t* cr) {
        roundedRect(cr, 7, 3.5, 18, 25, 2.5);
        cairo_stroke(cr);
        roundedRect(cr, 10, 7, 12, 4.5, 1);
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.8);
        line(cr, 10.5, 15.5, 21.5, 15.5);
        line(cr, 10.5, 19.5, 21.5, 19.5);
        line(cr, 10.5, 23.5, 17.5, 23.5);
    });
    icon("dawnpass-symbol", [](cairo_t* cr) {
        line(cr, 3.5, 21.5, 28.5, 21.5);
        cairo_arc(cr, 16, 21.5, 6, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        for (double degrees : {200.0, 235.0, 270.0, 305.0, 340.0}) {
            double a = degrees * M_PI / 180;
            line(cr, 16 + 9 * std::cos(a), 21.5 + 9 * std::sin(a), 16 + 12 * std::cos(a), 21.5 + 12 * std::sin(a));
        }
        line(cr, 9, 26, 23, 26);
    });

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
        airplane(cr);
    });
    return 0;
}
