// Draws the screen base's bundle pictures (search field, icons, backgrounds, top bar, back button)
// into resources/images as @2x PNGs. Run by hand when the artwork changes; the PNGs are committed.
//   g++ -std=c++20 scripts/draw-screen-images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/draw
//   /tmp/draw resources/images

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

struct Rgb {
    double r, g, b;
};
constexpr Rgb Background{32 / 255.0, 32 / 255.0, 32 / 255.0};
constexpr Rgb TopBar{25 / 255.0, 25 / 255.0, 25 / 255.0};
constexpr Rgb Field{57 / 255.0, 57 / 255.0, 57 / 255.0};
constexpr Rgb Mint{163 / 255.0, 231 / 255.0, 214 / 255.0};
constexpr Rgb Purple{124 / 255.0, 41 / 255.0, 82 / 255.0};
constexpr Rgb White{1, 1, 1};

std::string g_folder;

void set(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// One picture of w × h points, drawn in points at scale 2.
void draw(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& paint)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * 2, h * 2);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, (g_folder + "/" + name + "@2x.png").c_str());
    cairo_surface_destroy(surface);
}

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
    for (int i = 0; i < 33; ++i) {
        double alpha = 0.012 * i / 33.0 * 6;
        roundedRect(cr, i, i + 2, 80 - 2 * i, 80 - 2 * i, 6 + (33 - i) * 0.4);
        set(cr, {0, 0, 0}, alpha);
        cairo_fill(cr);
    }
    roundedRect(cr, 33, 33, 14, 14, 6);
    set(cr, fill);
    cairo_fill(cr);
}

} // namespace

int main(int argc, char** argv)
{
    g_folder = argc > 1 ? argv[1] : "resources/images";

    draw("searchFieldBackground", 17, 17, [](cairo_t* cr) {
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
        cairo_move_to(cr, 12.8, 12.8);
        cairo_line_to(cr, 17.5, 17.5);
        cairo_stroke(cr);
    });
    draw("textFieldBackground", 30, 30, [](cairo_t* cr) {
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
        cairo_move_to(cr, (123 - extents.width) / 2 - extents.x_bearing, 23);
        cairo_show_text(cr, "QXA");
    });
    draw("back_button", 47, 47, [](cairo_t* cr) { chevron(cr, White); });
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
