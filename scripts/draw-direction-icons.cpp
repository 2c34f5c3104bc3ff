// Draws the direction pictures of the tablet future-flight switch ("IconDepartureSmall",
// "IconArrivalSmall") into resources/images as @2x PNGs: a white arrow climbing from or descending
// to a runway line, for the switch's purple buttons. Run by hand when the artwork changes; the
// PNGs are committed.
//   g++ -std=c++20 scripts/draw-direction-icons.cpp $(pkg-config --cflags --libs cairo) -o /tmp/directions
//   /tmp/directions resources/images

#include "draw-images.h"

using namespace drawing;

namespace {

constexpr double Size = 18;

// An arrow from (x1, y1) to (x2, y2) with a filled head at the far end.
void arrow(cairo_t* cr, double x1, double y1, double x2, double y2)
{
    const double angle = std::atan2(y2 - y1, x2 - x1);
    const double head = 5;
    line(cr, x1, y1, x2 - 3 * std::cos(angle), y2 - 3 * std::sin(angle));
    cairo_move_to(cr, x2, y2);
    cairo_line_to(cr, x2 - head * std::cos(angle - 0.5), y2 - head * std::sin(angle - 0.5));
    cairo_line_to(cr, x2 - head * std::cos(angle + 0.5), y2 - head * std::sin(angle + 0.5));
    cairo_close_path(cr);
    cairo_fill(cr);
}

void direction(const std::string& name, bool departure)
{
    draw(name, Size, Size, [departure](cairo_t* cr) {
        set(cr, White);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 1.5);
        line(cr, 1.5, 16, 16.5, 16);
        cairo_set_line_width(cr, 2);
        if (departure)
            arrow(cr, 2.5, 12.5, 15.5, 2.5);
        else
            arrow(cr, 2.5, 2.5, 15.5, 12.5);
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        outputFolder = argv[1];
    direction("IconDepartureSmall", true);
    direction("IconArrivalSmall", false);
    return 0;
}
