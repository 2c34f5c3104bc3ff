// Draws the tablet to-and-from screen's bundle pictures into resources/images as @2x files: the
// banners above its panes ("TrainBanner.jpg" for trains and buses, "ParkingBanner" for parking)
// and "button", the stretchable background of its refresh button. Run by hand when the artwork
// changes; the pictures are committed.
//   g++ -std=c++20 scripts/draw-tofrom-images.cpp $(pkg-config --cflags --libs cairo) -ljpeg -o /tmp/draw-tofrom
//   /tmp/draw-tofrom resources/images

#include "draw-jpeg.h"

using namespace drawing;

namespace {

constexpr double BannerWidth = 768, BannerHeight = 96;
constexpr Rgb Dusk{46 / 255.0, 58 / 255.0, 82 / 255.0};
constexpr Rgb Rail{150 / 255.0, 150 / 255.0, 150 / 255.0};

void sky(cairo_t* cr, Rgb top, Rgb bottom)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, BannerHeight);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
}

// A side view of a three-car train on its track, the cars' windows lit.
void train(cairo_t* cr)
{
    sky(cr, Dusk, Background);
    set(cr, Rail);
    cairo_set_line_width(cr, 2);
    line(cr, 0, 84, BannerWidth, 84);
    cairo_set_line_width(cr, 1);
    for (double x = 4; x < BannerWidth; x += 14)
        line(cr, x, 84, x - 4, 90);
    for (int car = 0; car < 3; ++car) {
        const double x = 300 + car * 132;
        set(cr, Rgb{0.85, 0.85, 0.87});
        roundedRect(cr, x, 40, 126, 38, car == 2 ? 14 : 4);
        cairo_fill(cr);
        set(cr, Purple);
        cairo_rectangle(cr, x, 66, 126, 5);
        cairo_fill(cr);
        set(cr, Mint, 0.9);
        for (double wx = x + 10; wx < x + 112; wx += 22) {
            roundedRect(cr, wx, 47, 15, 11, 2);
            cairo_fill(cr);
        }
        set(cr, Ink);
        for (double wheel : {x + 20, x + 106}) {
            cairo_arc(cr, wheel, 80, 4, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

// A parking sign beside a row of parked cars seen from above.
void parking(cairo_t* cr)
{
    sky(cr, Field, Background);
    set(cr, White, 0.35);
    cairo_set_line_width(cr, 2);
    for (double x = 180; x <= 720; x += 60)
        line(cr, x, 20, x, 92);
    const Rgb cars[] = {Purple, Mint, Rgb{0.7, 0.7, 0.72}, Dusk, Purple, Rgb{0.7, 0.7, 0.72}, Mint, Dusk, Purple};
    for (int i = 0; i < 9; ++i) {
        set(cr, cars[i]);
        roundedRect(cr, 190 + i * 60, 34, 40, 52, 9);
        cairo_fill(cr);
        set(cr, Ink, 0.7);
        roundedRect(cr, 196 + i * 60, 44, 28, 12, 3);
        cairo_fill(cr);
    }
    set(cr, Rgb{0.16, 0.36, 0.72});
    roundedRect(cr, 60, 16, 64, 64, 10);
    cairo_fill(cr);
    set(cr, White);
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 52);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "P", &extents);
    cairo_move_to(cr, 92 - extents.width / 2 - extents.x_bearing, 48 - extents.height / 2 - extents.y_bearing);
    cairo_show_text(cr, "P");
}

// A rounded grey key whose middle column stretches.
void button(cairo_t* cr)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, 40);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 0.35, 0.35, 0.35);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 0.2, 0.2, 0.2);
    roundedRect(cr, 0.5, 0.5, 14, 39, 6);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
    set(cr, Mint, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];
    drawJpeg("TrainBanner", BannerWidth, BannerHeight, train);
    draw("ParkingBanner", BannerWidth, BannerHeight, parking);
    draw("button", 15, 40, button);
}
