// Draws the shop lists' bundle pictures into resources/images as @2x files: one category icon
// "shops_icon_<key>_iPhone" per icon key (both spellings of the watches key), the general shop icon
// "shops_icon_general_iPhone" for a category without one of its own, and the phone list's
// header pictures "shop_head_iPhone.jpg" and "restaurant_head_iPhone.jpg". Run by hand when the
// artwork changes; the pictures are committed.
//   g++ -std=c++20 scripts/draw-shop-images.cpp $(pkg-config --cflags --libs cairo) -ljpeg -o /tmp/draw-shop
//   /tmp/draw-shop resources/images

#include "draw-jpeg.h"

#include <vector>

using namespace drawing;

namespace {

// A 32-point category icon in mint, lines 2 points wide.
void icon(const std::string& key, const std::function<void(cairo_t*)>& paint)
{
    draw("shops_icon_" + key + "_iPhone", 32, 32, [&](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        set(cr, Mint);
        cairo_set_line_width(cr, 2);
        paint(cr);
    });
}

void circle(cairo_t* cr, double x, double y, double r)
{
    // cairo_arc draws a straight line from the current point to its start. A new sub-path prevents
    // that when a path is already open.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Like bag and watch, this sets no colour or line width, so the same shape serves both as a mint
// icon and as a faint header motif.
void cup(cairo_t* cr)
{
    polygon(cr, {7, 12, 23, 12, 21, 27, 9, 27});
    cairo_stroke(cr);
    cairo_arc(cr, 23.5, 17, 3.5, -M_PI / 2, M_PI / 2);
    cairo_stroke(cr);
    line(cr, 12, 4, 12, 8);
    line(cr, 17, 4, 17, 8);
}

void bag(cairo_t* cr)
{
    polygon(cr, {6, 11, 26, 11, 27, 28, 5, 28});
    cairo_stroke(cr);
    // With y growing downwards, the angles from pi to 2 pi pass over the top, so the handle stands
    // on the bag's upper edge from x = 11 to 21.
    cairo_arc(cr, 16, 11, 5, M_PI, 2 * M_PI);
    cairo_stroke(cr);
}

void watch(cairo_t* cr)
{
    // The case spans y = 8.5 to 23.5, exactly where the two strap pieces end and begin. Changing
    // the radius means moving them too.
    circle(cr, 16, 16, 7.5);
    cairo_stroke(cr);
    roundedRect(cr, 12, 2.5, 8, 6, 1.5);
    cairo_stroke(cr);
    roundedRect(cr, 12, 23.5, 8, 6, 1.5);
    cairo_stroke(cr);
    line(cr, 16, 16, 16, 11.5);
    line(cr, 16, 16, 19, 17.5);
}

// A header band: a purple-to-grey gradient with a row of the given icons drawn large and faint.
void header(const std::string& name, const std::vector<std::function<void(cairo_t*)>>& motifs)
{
    drawJpeg(name, 320, 100, [&](cairo_t* cr) {
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 320, 100);
        cairo_pattern_add_color_stop_rgb(gradient, 0, Purple.r, Purple.g, Purple.b);
        cairo_pattern_add_color_stop_rgb(gradient, 1, Background.r, Background.g, Background.b);
        cairo_set_source(cr, gradient);
        cairo_paint(cr);
        cairo_pattern_destroy(gradient);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (std::size_t i = 0; i < motifs.size(); ++i) {
            // Saving and restoring keeps each motif's shift and scale from adding to the next
            // one's.
            cairo_save(cr);
            // Doubled, a 32-point motif is 64 points wide. Four start at x = 20, 95, 170 and 245
            // and the last ends at 309; a fifth would start at 320, outside the picture.
            // Vertically they fill 18 to 82 of 100.
            cairo_translate(cr, 20 + double(i) * 75, 18);
            cairo_scale(cr, 2, 2);
            set(cr, White, 0.18);
            // The width is scaled as well, so these lines come out 3 points wide.
            cairo_set_line_width(cr, 1.5);
            motifs[i](cr);
            cairo_restore(cr);
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];

    icon("bar", [](cairo_t* cr) {
        polygon(cr, {6, 5, 26, 5, 16, 17});
        cairo_stroke(cr);
        line(cr, 16, 17, 16, 27);
        line(cr, 10, 27, 22, 27);
        line(cr, 20, 3, 24, 9);
    });
    icon("fast_food", [](cairo_t* cr) {
        // The closed half circle, the line and the lower bar all span x = 5 to 27, so they read as
        // one stack.
        cairo_arc(cr, 16, 15, 11, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        cairo_stroke(cr);
        line(cr, 5, 19, 27, 19);
        roundedRect(cr, 5, 22, 22, 5, 2);
        cairo_stroke(cr);
    });
    icon("coffeeshop", cup);
    icon("electronics", [](cairo_t* cr) {
        roundedRect(cr, 9, 3, 14, 26, 2.5);
        cairo_stroke(cr);
        line(cr, 14, 25, 18, 25);
    });
    icon("fashion", [](cairo_t* cr) {
        // The arc goes on 36 degrees past the right-hand side, which curls the end of the hook.
        cairo_arc(cr, 16, 8, 3, M_PI, 2.2 * M_PI);
        cairo_stroke(cr);
        polygon(cr, {16, 12, 28, 24, 4, 24});
        cairo_stroke(cr);
    });
    icon("restaurant", [](cairo_t* cr) {
        line(cr, 10, 3, 10, 29);
        line(cr, 6, 3, 6, 11);
        line(cr, 14, 3, 14, 11);
        // The half circle runs under the prongs and joins the outer two at x = 6 and 14, where
        // they end at y = 11. line() strokes and clears the path each time, so no stray line leads
        // into the arc.
        cairo_arc(cr, 10, 11, 4, 0, M_PI);
        cairo_stroke(cr);
        cairo_move_to(cr, 22, 29);
        cairo_line_to(cr, 22, 3);
        cairo_curve_to(cr, 27, 6, 27, 15, 22, 17);
        cairo_stroke(cr);
    });
    icon("kiosk", [](cairo_t* cr) {
        roundedRect(cr, 7, 4, 18, 24, 1.5);
        cairo_stroke(cr);
        for (double y : {10.0, 15.0, 20.0})
            line(cr, 11, y, 21, y);
    });
    icon("duty_free", [](cairo_t* cr) {
        bag(cr);
        // The bag is already stroked at 2 points; the thinner line applies only to the percent
        // sign on it.
        cairo_set_line_width(cr, 1.6);
        line(cr, 12, 23, 20, 16);
        circle(cr, 12.5, 16.5, 1.5);
        cairo_stroke(cr);
        circle(cr, 19.5, 22.5, 1.5);
        cairo_stroke(cr);
    });
    icon("gifts", [](cairo_t* cr) {
        roundedRect(cr, 5, 12, 22, 16, 1.5);
        cairo_stroke(cr);
        line(cr, 16, 12, 16, 28);
        line(cr, 5, 18, 27, 18);
        // The loops sit on either side of the ribbon at x = 16 and reach down to the lid at y =
        // 12.
        cairo_arc(cr, 12, 9, 3.5, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, 20, 9, 3.5, 0, 2 * M_PI);
        cairo_stroke(cr);
    });
    icon("books", [](cairo_t* cr) {
        // Both pages share the edge from (16, 8) to (16, 28) and mirror each other about it.
        polygon(cr, {16, 8, 4, 5, 4, 25, 16, 28});
        cairo_stroke(cr);
        polygon(cr, {16, 8, 28, 5, 28, 25, 16, 28});
        cairo_stroke(cr);
    });
    // The keys end up in file names, so each spelling gets its own copy of the same picture.
    icon("watches_jewerly", watch);
    icon("watches_jewelry", watch);
    icon("perfume_cosmetics", [](cairo_t* cr) {
        roundedRect(cr, 8, 12, 16, 17, 3);
        cairo_stroke(cr);
        roundedRect(cr, 13, 6, 6, 6, 1);
        cairo_stroke(cr);
        line(cr, 16, 6, 16, 3);
        line(cr, 16, 3, 22, 3);
    });
    // A shop front under a scalloped awning.
    icon("general", [](cairo_t* cr) {
        roundedRect(cr, 5, 5, 22, 6.5, 1.5);
        cairo_stroke(cr);
        // Three half circles of this radius, about 3.67, fill the awning's 22 points exactly, with
        // centres at about 8.67, 16 and 23.33.
        const double r = 22.0 / 6;
        for (double x : {5 + r, 16.0, 27 - r}) {
            // Without a new sub-path, a line would join the end of one scallop to the start of the
            // next, since all three are stroked together after the loop.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, 11.5, r, 0, M_PI);
        }
        cairo_stroke(cr);
        line(cr, 7, 16, 7, 27.5);
        line(cr, 25, 16, 25, 27.5);
        line(cr, 4.5, 27.5, 27.5, 27.5);
        // The door ends at 19.5 + 8 = 27.5, on the ground line.
        roundedRect(cr, 13, 19.5, 6, 8, 1);
        cairo_stroke(cr);
    });

    // Four motifs are what the header's spacing has room for.
    header("shop_head_iPhone", {bag, watch, bag, watch});
    header("restaurant_head_iPhone", {cup, cup, cup, cup});
}
