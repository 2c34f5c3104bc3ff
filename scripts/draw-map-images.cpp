// Draws the terminal map's bundle pictures (the three pins, the search panel's bars, fields, icons
// and tab highlight, the map bar and the area list's panel) into resources/QXAMap.bundle as @2x
// PNGs. Run by hand when the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-map-images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/draw-map
//   /tmp/draw-map resources/QXAMap.bundle

#include "draw-images.h"

using namespace drawing;

namespace {

constexpr Rgb PinRed{0.84, 0.19, 0.17};
constexpr Rgb Callout{29 / 255.0, 29 / 255.0, 29 / 255.0};
constexpr Rgb Grey{0.62, 0.62, 0.62};

// A pin of 30 × 48 points: a round head over a tail whose tip is the bottom centre (15, 48), so a
// marker lifted by half the height puts the tip on the place.
void pin(const std::string& name, Rgb colour, const std::function<void(cairo_t*)>& glyph)
{
    draw(name, 30, 48, [&](cairo_t* cr) {
        constexpr double cx = 15, cy = 14, r = 12.5, tipY = 48;
        // The tail leaves the head where the lines from the tip touch the circle.
        const double d = tipY - cy;
        const double a = std::asin(r / d);
        const double touchX = r * std::cos(a), touchY = cy + r * std::sin(a);
        cairo_move_to(cr, cx, tipY);
        cairo_line_to(cr, cx - touchX, touchY);
        cairo_arc(cr, cx, cy, r, M_PI - a, 2 * M_PI + a);
        cairo_close_path(cr);
        set(cr, colour);
        cairo_fill_preserve(cr);
        set(cr, Callout, 0.55);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        set(cr, White);
        glyph(cr);
    });
}

// A 20-point line icon in `colour`.
void icon(const std::string& name, double side, Rgb colour, const std::function<void(cairo_t*)>& paint)
{
    draw(name, side, side, [&](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 2);
        set(cr, colour);
        paint(cr);
    });
}

// A bar: flat colour with a one-point line at the bottom.
void bar(const std::string& name, double w, double h, Rgb fill, Rgb edge)
{
    draw(name, w, h, [&](cairo_t* cr) {
        set(cr, fill);
        cairo_paint(cr);
        set(cr, edge);
        cairo_rectangle(cr, 0, h - 1, w, 1);
        cairo_fill(cr);
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];

    pin("map_pin_red", PinRed, [](cairo_t* cr) {
        cairo_arc(cr, 15, 14, 4.5, 0, 2 * M_PI);
        cairo_fill(cr);
    });
    // A gate: a door frame with a departing plane's wing line through it.
    pin("map_pin_gate", Mint, [](cairo_t* cr) {
        set(cr, Ink);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 10, 21);
        cairo_line_to(cr, 10, 8);
        cairo_line_to(cr, 20, 8);
        cairo_line_to(cr, 20, 21);
        cairo_stroke(cr);
        polygon(cr, {13, 21, 13, 12.5, 17, 11, 17, 21});
        cairo_fill(cr);
    });
    pin("map_pin_general", Purple, [](cairo_t* cr) {
        cairo_arc(cr, 15, 14, 5.5, 0, 2 * M_PI);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_arc(cr, 15, 14, 2, 0, 2 * M_PI);
        cairo_fill(cr);
    });

    // Search panel.
    draw("map_tab_button_highlighted", 160, 40, [](cairo_t* cr) {
        set(cr, Field);
        cairo_paint(cr);
        set(cr, Mint);
        cairo_rectangle(cr, 0, 37, 160, 3);
        cairo_fill(cr);
    });
    bar("map_phones_searchbar_background", 320, 44, TopBar, Field);
    bar("map_searchbar_background", 320, 44, Background, Field);
    draw("map_phones_searchbar_field_background", 60, 30, [](cairo_t* cr) {
        roundedRect(cr, 0.5, 0.5, 59, 29, 6);
        set(cr, White);
        cairo_fill_preserve(cr);
        set(cr, Grey);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
    icon("map_searchbar_searchicon", 20, Grey, [](cairo_t* cr) {
        cairo_arc(cr, 8.5, 8.5, 5.5, 0, 2 * M_PI);
        cairo_stroke(cr);
        line(cr, 12.5, 12.5, 17, 17);
    });
    icon("map_searchbar_crossicon", 20, Grey, [](cairo_t* cr) {
        cairo_arc(cr, 10, 10, 8, 0, 2 * M_PI);
        cairo_fill(cr);
        set(cr, White);
        cairo_set_line_width(cr, 1.8);
        line(cr, 7, 7, 13, 13);
        line(cr, 13, 7, 7, 13);
    });
    icon("map_cell_icon_close", 22, Mint, [](cairo_t* cr) {
        cairo_move_to(cr, 6, 14);
        cairo_line_to(cr, 11, 9);
        cairo_line_to(cr, 16, 14);
        cairo_stroke(cr);
    });
    icon("map_cell_icon_expand", 22, Mint, [](cairo_t* cr) {
        cairo_move_to(cr, 6, 9);
        cairo_line_to(cr, 11, 14);
        cairo_line_to(cr, 16, 9);
        cairo_stroke(cr);
    });
    icon("map_cell_icon_select", 22, Mint, [](cairo_t* cr) {
        cairo_move_to(cr, 8.5, 5.5);
        cairo_line_to(cr, 14, 11);
        cairo_line_to(cr, 8.5, 16.5);
        cairo_stroke(cr);
    });

    // Map bar and the area list.
    bar("map_navigation_bar_background", 320, 38, TopBar, Mint);
    draw("map_dropdown_list_background", 40, 40, [](cairo_t* cr) {
        roundedRect(cr, 0.5, 0.5, 39, 39, 4);
        set(cr, Callout, 0.96);
        cairo_fill_preserve(cr);
        set(cr, Field);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
    return 0;
}
