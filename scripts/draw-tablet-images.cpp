// Draws the tablet's bundle pictures (the side menu's nine row icons, its background, the mark of
// the chosen row, its count badge, and the launch picture "Default-Portrait") into
// resources/images as @2x PNGs. Run by hand when the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-tablet-images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/draw-tablet
//   /tmp/draw-tablet resources/images

#include "draw-images.h"

using namespace drawing;

namespace {

constexpr double MenuWidth = 205;
constexpr double RowHeight = 60;

// A 32-point menu icon in white, lines 2 points wide.
void icon(const std::string& name, const std::function<void(cairo_t*)>& paint)
{
    draw(name, 32, 32, [&](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        set(cr, White);
        cairo_set_line_width(cr, 2);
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

void menuIcons()
{
    icon("menu-flights-icon", [](cairo_t* cr) {
        cairo_translate(cr, 16, 16);
        cairo_rotate(cr, M_PI / 4);
        cairo_translate(cr, -16, -16);
        airplane(cr);
    });
    // Two arrows, one each way: to and from the airport.
    icon("menu-to-from-icon", [](cairo_t* cr) {
        line(cr, 5, 11, 26, 11);
        cairo_move_to(cr, 21, 6);
        cairo_line_to(cr, 26, 11);
        cairo_line_to(cr, 21, 16);
        cairo_stroke(cr);
        line(cr, 6, 21, 27, 21);
        cairo_move_to(cr, 11, 16);
        cairo_line_to(cr, 6, 21);
        cairo_line_to(cr, 11, 26);
        cairo_stroke(cr);
    });
    icon("menu-restaurants-icon", [](cairo_t* cr) {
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
    icon("menu-shopping-icon", [](cairo_t* cr) {
        polygon(cr, {6, 11, 26, 11, 24.5, 27.5, 7.5, 27.5});
        cairo_stroke(cr);
        cairo_arc(cr, 16, 11, 5, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, 11.5, 15, 1.2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 20.5, 15, 1.2, 0, 2 * M_PI);
        cairo_fill(cr);
    });
    icon("menu-promotions-icon", [](cairo_t* cr) {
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
    icon("menu-message-icon", [](cairo_t* cr) {
        roundedRect(cr, 4, 5.5, 24, 16.5, 4.5);
        cairo_stroke(cr);
        polygon(cr, {10, 21.5, 9, 28, 16.5, 21.5});
        cairo_fill(cr);
        line(cr, 9.5, 11.5, 22.5, 11.5);
        line(cr, 9.5, 16, 18.5, 16);
    });
    icon("menu-map-icon", [](cairo_t* cr) {
        polygon(cr, {3.5, 8, 11, 5, 21, 9, 28.5, 6, 28.5, 24, 21, 27, 11, 23, 3.5, 26});
        cairo_stroke(cr);
        line(cr, 11, 5, 11, 23);
        line(cr, 21, 9, 21, 27);
    });
    icon("menu-mallpaper-icon", [](cairo_t* cr) {
        roundedRect(cr, 7, 3.5, 18, 25, 2.5);
        cairo_stroke(cr);
        roundedRect(cr, 10, 7, 12, 4.5, 1);
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.8);
        line(cr, 10.5, 15.5, 21.5, 15.5);
        line(cr, 10.5, 19.5, 21.5, 19.5);
        line(cr, 10.5, 23.5, 17.5, 23.5);
    });
    icon("menu-dawnpass-icon", [](cairo_t* cr) {
        line(cr, 3.5, 21.5, 28.5, 21.5);
        cairo_arc(cr, 16, 21.5, 6, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        for (double degrees : {200.0, 235.0, 270.0, 305.0, 340.0}) {
            double a = degrees * M_PI / 180;
            line(cr, 16 + 9 * std::cos(a), 21.5 + 9 * std::sin(a), 16 + 12 * std::cos(a), 21.5 + 12 * std::sin(a));
        }
        line(cr, 9, 26, 23, 26);
    });
}

void menuParts()
{
    // The menu's background, stretched to its size: the top bar's black fading into the screen
    // grey from top to bottom.
    draw("menu-background", 8, 128, [](cairo_t* cr) {
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 128);
        cairo_pattern_add_color_stop_rgb(fade, 0, TopBar.r, TopBar.g, TopBar.b);
        cairo_pattern_add_color_stop_rgb(fade, 1, Field.r, Field.g, Field.b);
        cairo_set_source(cr, fade);
        cairo_paint(cr);
        cairo_pattern_destroy(fade);
    });
    // The chosen row: a faint mint band with a solid mint bar at its left.
    draw("menu-selection", MenuWidth, RowHeight, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, MenuWidth, RowHeight);
        set(cr, Mint, 0.14);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 0, 4, RowHeight);
        set(cr, Mint);
        cairo_fill(cr);
    });
    // The count badge: a purple pill with a white rim, stretched on its middle.
    draw("menu-badge", 22, 20, [](cairo_t* cr) {
        roundedRect(cr, 0.75, 0.75, 20.5, 18.5, 9.25);
        set(cr, Purple);
        cairo_fill_preserve(cr);
        set(cr, White);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
}

// The launch picture: the screen grey with the airport's mark, the airliner in a mint roundel, in
// the middle between two mint rules.
void launchPicture()
{
    draw("Default-Portrait", 768, 1024, [](cairo_t* cr) {
        set(cr, Background);
        cairo_paint(cr);
        set(cr, TopBar);
        cairo_rectangle(cr, 0, 0, 768, 20);
        cairo_fill(cr);
        set(cr, Mint);
        cairo_set_line_width(cr, 2);
        line(cr, 184, 512, 304, 512);
        line(cr, 464, 512, 584, 512);
        cairo_arc(cr, 384, 512, 66, 0, 2 * M_PI);
        cairo_fill(cr);
        set(cr, Background);
        cairo_translate(cr, 384, 512);
        cairo_rotate(cr, M_PI / 4);
        cairo_scale(cr, 2.6, 2.6);
        cairo_translate(cr, -16, -16);
        airplane(cr);
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];
    menuIcons();
    menuParts();
    launchPicture();
    return 0;
}
