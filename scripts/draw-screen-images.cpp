// Draws the screen base's bundle pictures (search field, icons, backgrounds, top bar, back button)
// into resources/images as @2x PNGs. Run by hand when the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-screen-images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/draw
//   /tmp/draw resources/images

#include "draw-images.h"

using namespace drawing;

namespace {

// Points left, with its tip at half the height of the 47-point button. It sets its own line style,
// so it can follow other drawing.
void chevron(cairo_t* cr, Rgb colour)
{
    set(cr, colour);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 27, 14);
    cairo_line_to(cr, 18, 23.5);
    cairo_line_to(cr, 27, 33);
    cairo_stroke(cr);
}

// A panel with a soft shadow 33 points wide around it, stretched on its centre lines.
void panel(cairo_t* cr, Rgb fill)
{
    // Each smaller square is filled over the earlier ones, so the faint blacks add up towards the
    // middle. Alpha runs from 0 at i = 0 to about 0.07 at i = 32, while the side shrinks from 80
    // to 16 points. The extra 2 in y drops the shadow slightly below the panel.
    for (int i = 0; i < 33; ++i) {
        double alpha = 0.012 * i / 33.0 * 6;
        roundedRect(cr, i, i + 2, 80 - 2 * i, 80 - 2 * i, 6 + (33 - i) * 0.4);
        set(cr, {0, 0, 0}, alpha);
        cairo_fill(cr);
    }
    // 33 + 14 + 33 makes 80. Corners of radius 6 leave 2 straight points in the middle of each
    // side, which is the part that can stretch without bending a corner.
    roundedRect(cr, 33, 33, 14, 14, 6);
    set(cr, fill);
    cairo_fill(cr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];

    draw("searchFieldBackground", 17, 17, [](cairo_t* cr) {
        // The half-point inset keeps the 1-point outline inside the picture: its outer edge runs
        // from 0 to 17.
        roundedRect(cr, 0.5, 0.5, 16, 16, 6);
        set(cr, Field);
        cairo_fill_preserve(cr);
        set(cr, White, 0.12);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
    draw("searchIcon", 20, 20, [](cairo_t* cr) {
        set(cr, Mint);
        cairo_set_line_width(cr, 2);
        cairo_arc(cr, 8.5, 8.5, 5.5, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 2.5);
        // The handle starts within the ring's line, whose lower right lies between about 12.4 and
        // 13.1 on both axes, so no gap shows.
        cairo_move_to(cr, 12.8, 12.8);
        cairo_line_to(cr, 17.5, 17.5);
        cairo_stroke(cr);
    });
    draw("textFieldBackground", 30, 30, [](cairo_t* cr) {
        // With its outline the field covers 4 to 26, which leaves a clear margin of 4 points on
        // each side.
        roundedRect(cr, 4.5, 4.5, 21, 21, 5);
        set(cr, Field);
        cairo_fill_preserve(cr);
        set(cr, Mint, 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
    draw("modalViewBackground", 80, 80, [](cairo_t* cr) { panel(cr, Background); });
    draw("whiteModalViewBackground", 80, 80, [](cairo_t* cr) { panel(cr, White); });
    draw("topbar_background", 320, 47, [](cairo_t* cr) {
        set(cr, TopBar);
        cairo_paint(cr);
        set(cr, Mint);
        cairo_rectangle(cr, 0, 46, 320, 1);
        cairo_fill(cr);
    });
    draw("topbar_logo", 123, 28, [](cairo_t* cr) {
        set(cr, Mint);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 24);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, "QXA", &extents);
        // Centres the visible letters, not the text origin. With a width of 53 and a bearing of 1,
        // the origin is at 34 and the letters run from 35 to 88, leaving 35 points on both sides.
        // Measuring is needed because "sans-serif" resolves to whichever font is installed.
        cairo_move_to(cr, (123 - extents.width) / 2 - extents.x_bearing, 23);
        cairo_show_text(cr, "QXA");
    });
    draw("back_button", 47, 47, [](cairo_t* cr) { chevron(cr, White); });
    // The faint disc goes down first so that the chevron stays at full strength on top.
    draw("back_button_pressed", 47, 47, [](cairo_t* cr) {
        set(cr, White, 0.1);
        cairo_arc(cr, 23.5, 23.5, 20, 0, 2 * M_PI);
        cairo_fill(cr);
        chevron(cr, Mint);
    });
    draw("purpleBackground", 4, 4, [](cairo_t* cr) {
        set(cr, Purple);
        cairo_paint(cr);
    });
    draw("selectedItemBackground", 4, 4, [](cairo_t* cr) {
        set(cr, {Purple.r * 0.7, Purple.g * 0.7, Purple.b * 0.7});
        cairo_paint(cr);
    });
    return 0;
}
