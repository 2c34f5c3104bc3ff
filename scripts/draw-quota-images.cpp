// Draws the customs allowances' bundle pictures (spirits, wine, beer, two bottle packs, cigarettes,
// tobacco, gifts) into resources/images as @2x PNGs, 40 points square, light lines on clear.
// Run by hand when the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-quota-images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/draw-quota
//   /tmp/draw-quota resources/images

#include "draw-images.h"

using namespace drawing;

namespace {

void picture(const std::string& name, const std::function<void(cairo_t*)>& paint)
{
    draw(name, 40, 40, [&](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        set(cr, White);
        cairo_set_line_width(cr, 2);
        paint(cr);
    });
}

// A bottle with a narrow neck standing on y = bottom, centred on x.
void bottle(cairo_t* cr, double x, double bottom, double width, double height)
{
    const double neck = width * 0.32, shoulder = height * 0.55;
    cairo_move_to(cr, x - neck / 2, bottom - height);
    cairo_line_to(cr, x - neck / 2, bottom - shoulder);
    cairo_curve_to(cr, x - width / 2, bottom - shoulder + 3, x - width / 2, bottom - shoulder + 3, x - width / 2,
                   bottom - shoulder + 6);
    cairo_line_to(cr, x - width / 2, bottom);
    cairo_line_to(cr, x + width / 2, bottom);
    cairo_line_to(cr, x + width / 2, bottom - shoulder + 6);
    cairo_curve_to(cr, x + width / 2, bottom - shoulder + 3, x + width / 2, bottom - shoulder + 3, x + neck / 2,
                   bottom - shoulder);
    cairo_line_to(cr, x + neck / 2, bottom - height);
    cairo_close_path(cr);
    cairo_stroke(cr);
}

void label(cairo_t* cr, double x, double y, double w, double h)
{
    set(cr, Mint);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    set(cr, White);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];

    picture("quota_spirits", [](cairo_t* cr) {
        bottle(cr, 20, 37, 16, 33);
        label(cr, 14, 24, 12, 7);
    });
    picture("quota_wine", [](cairo_t* cr) {
        // A stemmed glass, wine in its bowl.
        cairo_move_to(cr, 11, 4);
        cairo_curve_to(cr, 10, 16, 14, 22, 20, 22);
        cairo_curve_to(cr, 26, 22, 30, 16, 29, 4);
        cairo_close_path(cr);
        cairo_stroke(cr);
        set(cr, Purple);
        cairo_move_to(cr, 11.6, 11);
        cairo_curve_to(cr, 12.5, 18, 15, 21, 20, 21);
        cairo_curve_to(cr, 25, 21, 27.5, 18, 28.4, 11);
        cairo_close_path(cr);
        cairo_fill(cr);
        set(cr, White);
        line(cr, 20, 22, 20, 34);
        line(cr, 13, 35, 27, 35);
    });
    picture("quota_beer", [](cairo_t* cr) {
        // A can.
        roundedRect(cr, 12, 6, 16, 30, 3);
        cairo_stroke(cr);
        line(cr, 12, 11, 28, 11);
        line(cr, 12, 31, 28, 31);
        label(cr, 15, 16, 10, 10);
    });
    picture("twoBottlesPacks", [](cairo_t* cr) {
        bottle(cr, 13, 37, 12, 30);
        bottle(cr, 28, 37, 12, 30);
        label(cr, 9, 25, 8, 6);
        label(cr, 24, 25, 8, 6);
    });
    picture("quota_cigarettes", [](cairo_t* cr) {
        // A packet with three filters showing.
        cairo_rectangle(cr, 10, 12, 20, 25);
        cairo_stroke(cr);
        for (double x : {13.0, 18.0, 23.0}) {
            set(cr, Mint);
            cairo_rectangle(cr, x, 5, 4, 7);
            cairo_fill(cr);
        }
        set(cr, White);
        line(cr, 10, 20, 30, 20);
    });
    picture("quota_tobacco", [](cairo_t* cr) {
        // A pouch folded over at the top.
        cairo_move_to(cr, 8, 12);
        cairo_line_to(cr, 32, 12);
        cairo_line_to(cr, 30, 35);
        cairo_line_to(cr, 10, 35);
        cairo_close_path(cr);
        cairo_stroke(cr);
        cairo_move_to(cr, 8, 12);
        cairo_line_to(cr, 20, 20);
        cairo_line_to(cr, 32, 12);
        cairo_stroke(cr);
        label(cr, 15, 25, 10, 5);
    });
    picture("quota_gifts", [](cairo_t* cr) {
        cairo_rectangle(cr, 8, 16, 24, 20);
        cairo_stroke(cr);
        cairo_rectangle(cr, 6, 11, 28, 5);
        cairo_stroke(cr);
        set(cr, Mint);
        cairo_rectangle(cr, 18, 11, 4, 25);
        cairo_fill(cr);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 20, 11);
        cairo_curve_to(cr, 12, 2, 8, 8, 20, 11);
        cairo_move_to(cr, 20, 11);
        cairo_curve_to(cr, 28, 2, 32, 8, 20, 11);
        cairo_stroke(cr);
    });
    return 0;
}
