// Draws the tablet's bundle pictures (the side menu's nine row icons, its background, the mark of
// the chosen row, its count badge, the tab bar's tile and the launch picture "Default-Portrait") into
// resources/images as @2x PNGs. Run by hand when the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-tablet-images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/draw-tablet
//   /tmp/draw-tablet resources/images

#include "draw-icon-shapes.h"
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


void menuIcons()
{
    icon("menu-flights-icon", shapes::flights);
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
    icon("menu-restaurants-icon", shapes::restaurants);
    icon("menu-shopping-icon", shapes::shops);
    icon("menu-promotions-icon", shapes::promotion);
    icon("menu-message-icon", shapes::messages);
    icon("menu-map-icon", shapes::map);
    icon("menu-mallpaper-icon", shapes::mallpaper);
    icon("menu-dawnpass-icon", shapes::dawnpass);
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
    // The tab bar's tile, repeated along it: the top-bar grey under a lighter line.
    draw("top_bar_iPhone", 4, 60, [](cairo_t* cr) {
        set(cr, TopBar);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 60 / 255.0, 60 / 255.0, 60 / 255.0);
        cairo_rectangle(cr, 0, 0, 4, 1);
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
        shapes::airplane(cr);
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
