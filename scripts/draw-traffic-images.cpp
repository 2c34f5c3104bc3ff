// Draws the phone train and bus screen's bundle pictures into resources/images as @2x PNGs: the
// direction tabs' "<type>_icon_from_iPhone" (on the to-the-airport tab) and "<type>_icon_to_iPhone"
// (on the from-the-airport tab), the vehicle with an arrow heading towards the tab's title or away
// from it, and the trip rows' transfer and deviation signs, the same signs the tablet rows draw.
// Run by hand when the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-traffic-images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/draw-traffic
//   /tmp/draw-traffic resources/images

#include "draw-icon-shapes.h"
#include "draw-images.h"

using namespace drawing;

namespace {

constexpr double Height = 20;
constexpr double Width = 28;
constexpr double VehicleScale = Height / 32;

void vehicle(cairo_t* cr, double x, void (*shape)(cairo_t*))
{
    cairo_save(cr);
    cairo_translate(cr, x, 0);
    cairo_scale(cr, VehicleScale, VehicleScale);
    cairo_set_line_width(cr, 2.4);
    shape(cr);
    cairo_restore(cr);
}

// A 7-point arrow along the middle, its head at `tipX`, pointing the way `direction` (+1 right, -1 left).
void arrow(cairo_t* cr, double tipX, int direction)
{
    const double y = Height / 2;
    cairo_set_line_width(cr, 1.6);
    line(cr, tipX - direction * 6.5, y, tipX - direction * 1.5, y);
    polygon(cr, {tipX, y, tipX - direction * 4, y - 3.5, tipX - direction * 4, y + 3.5});
    cairo_fill(cr);
}

// The to-the-airport tab: the vehicle heading right, towards the title. The from-the-airport tab:
// the vehicle heading left, away from it.
void directions(const std::string& type, void (*shape)(cairo_t*))
{
    auto paint = [shape](bool towards) {
        return [shape, towards](cairo_t* cr) {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            set(cr, White);
            if (towards) {
                vehicle(cr, 0, shape);
                arrow(cr, Width - 0.5, 1);
            } else {
                arrow(cr, 0.5, -1);
                vehicle(cr, Width - Height, shape);
            }
        };
    };
    draw(type + "_icon_from_iPhone", Width, Height, paint(true));
    draw(type + "_icon_to_iPhone", Width, Height, paint(false));
}

void rowSigns()
{
    // Two mint arrows, one each way.
    draw("train_table_transfer_iPhone", 26, 26, [](cairo_t* cr) {
        set(cr, Mint);
        cairo_set_line_width(cr, 2);
        line(cr, 4, 9, 20, 9);
        line(cr, 16, 5, 20, 9);
        line(cr, 22, 17, 6, 17);
        line(cr, 10, 13, 6, 17);
    });
    // An amber ring around an exclamation mark.
    draw("train_table_alert_iPhone", 26, 26, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 240 / 255.0, 180 / 255.0, 40 / 255.0);
        cairo_set_line_width(cr, 2);
        cairo_arc(cr, 13, 13, 10, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_rectangle(cr, 12, 7, 2, 9);
        cairo_rectangle(cr, 12, 18, 2, 2);
        cairo_fill(cr);
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];
    directions("train", shapes::train);
    directions("bus", shapes::bus);
    rowSigns();
    return 0;
}
