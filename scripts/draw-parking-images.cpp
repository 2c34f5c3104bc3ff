// Draws the phone parking screen's bundle pictures (the car parks' map, the price bubbles' four
// backgrounds and the two tab items with their selected forms) into resources/images as @2x PNGs.
// Run by hand when the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-parking-images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/draw-parking
//   /tmp/draw-parking resources/images

#include "draw-images.h"

#include <algorithm>

using namespace drawing;

namespace {

constexpr Rgb Grass{70 / 255.0, 96 / 255.0, 72 / 255.0};
constexpr Rgb Road{120 / 255.0, 120 / 255.0, 120 / 255.0};
constexpr Rgb Lot{52 / 255.0, 70 / 255.0, 92 / 255.0};
constexpr Rgb Garage{92 / 255.0, 78 / 255.0, 110 / 255.0};
constexpr Rgb Paper{0.97, 0.97, 0.95};

// A zone's patch on the map, under where its button sits.
void patch(cairo_t* cr, double x, double y, double w, double h, Rgb colour)
{
    set(cr, colour);
    roundedRect(cr, x, y, w, h, 6);
    cairo_fill(cr);
    set(cr, White, 0.25);
    cairo_set_line_width(cr, 1);
    for (double lx = x + 6; lx < x + w - 4; lx += 8)
        line(cr, lx, y + 4, lx, y + h - 4);
}

void map(cairo_t* cr)
{
    set(cr, Grass);
    cairo_paint(cr);
    // The terminal and its apron.
    set(cr, Rgb{0.55, 0.55, 0.58});
    cairo_rectangle(cr, 210, 0, 94, 532);
    cairo_fill(cr);
    set(cr, Paper);
    roundedRect(cr, 226, 20, 62, 120, 8);
    cairo_fill(cr);
    // Roads.
    set(cr, Road);
    cairo_set_line_width(cr, 10);
    line(cr, 150, 0, 150, 532);
    line(cr, 0, 160, 210, 160);
    line(cr, 0, 360, 210, 360);
    line(cr, 150, 60, 226, 60);
    // Car parks.
    patch(cr, 160, 70, 48, 40, Garage);   // P10
    patch(cr, 70, 70, 70, 44, Garage);    // P11
    patch(cr, 160, 115, 48, 40, Lot);     // P0
    patch(cr, 160, 170, 48, 60, Lot);     // P1
    patch(cr, 160, 240, 48, 70, Lot);     // P2
    patch(cr, 80, 250, 64, 60, Lot);      // P6
    patch(cr, 160, 370, 48, 60, Lot);     // P3
    patch(cr, 80, 420, 64, 60, Lot);      // P4
    patch(cr, 220, 400, 70, 50, Lot);     // P7
    patch(cr, 6, 470, 70, 56, Lot);       // P5
}

// A bubble of 150 × 173 points with its pointer at (px, bottom) or, when `below`, at (px, top).
// The bubble's width; its pointer sits where the screen's placing of each bubble puts the button.
constexpr double BubbleWidth = 190;

void bubble(cairo_t* cr, double px, bool below)
{
    const double w = BubbleWidth, h = 173, tip = 12;
    const double top = below ? tip : 0, bottom = below ? h : h - tip;
    set(cr, Paper);
    roundedRect(cr, 1, top, w - 2, bottom - top, 8);
    cairo_fill(cr);
    const double x = std::clamp(px, 10.0, w - 10);
    if (below)
        polygon(cr, {x - 9, top + 1, x, 0, x + 9, top + 1});
    else
        polygon(cr, {x - 9, bottom - 1, x, h, x + 9, bottom - 1});
    cairo_fill(cr);
}

void tabIcon(const std::string& name, bool selected, const std::function<void(cairo_t*)>& paint)
{
    draw(name, 30, 30, [&](cairo_t* cr) {
        set(cr, selected ? Mint : White, selected ? 1 : 0.7);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        paint(cr);
    });
}

void infoIcon(cairo_t* cr)
{
    cairo_arc(cr, 15, 15, 11, 0, 2 * M_PI);
    cairo_stroke(cr);
    line(cr, 15, 13, 15, 21);
    cairo_arc(cr, 15, 9, 1.4, 0, 2 * M_PI);
    cairo_fill(cr);
}

void locateIcon(cairo_t* cr)
{
    cairo_move_to(cr, 15, 27);
    cairo_curve_to(cr, 6, 17, 6, 4, 15, 4);
    cairo_curve_to(cr, 24, 4, 24, 17, 15, 27);
    cairo_stroke(cr);
    cairo_arc(cr, 15, 12, 3.5, 0, 2 * M_PI);
    cairo_fill(cr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];
    draw("parking_map_iphone", 304, 532, map);
    draw("parking_info_iphone", BubbleWidth, 173, [](cairo_t* cr) { bubble(cr, BubbleWidth / 2, false); });
    draw("parking_info_iphone_P5", BubbleWidth, 173, [](cairo_t* cr) { bubble(cr, BubbleWidth / 2 - 74, false); });
    draw("parking_info_iphone_P7", BubbleWidth, 173, [](cairo_t* cr) { bubble(cr, BubbleWidth / 2 + 75, false); });
    draw("P10_bubble", BubbleWidth, 173, [](cairo_t* cr) { bubble(cr, BubbleWidth / 2, true); });
    tabIcon("parking_4_tab_item_info", false, infoIcon);
    tabIcon("parking_4_tab_item_info_selected", true, infoIcon);
    tabIcon("parking_2_tab_item_locate", false, locateIcon);
    tabIcon("parking_2_tab_item_locate_selected", true, locateIcon);
    return 0;
}
