// Laying out and drawing one phone screen whose list holds 50 rows, against drawing the same
// visible texts straight with Cairo and Pango. The goal: within 3x of the direct drawing and well
// under 16 ms a frame.

#include "RetinaFrame.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

// Compares two ways of putting the same departures list on a 640 x 1136 pixel surface. One builds
// a tree of windows, views and labels once and has it laid out and drawn in each iteration; the
// other makes the Cairo and Pango calls by hand. Both take their strings from the same function
// and use the same fonts, colours and row positions, so a change to one side has to be made to the
// other for the comparison to hold.
constexpr int Rows = 50;
constexpr double RowHeight = 44;
constexpr double ListTop = 64;

struct RowTexts {
    std::string time, flight, destination;
};

std::vector<RowTexts> texts()
{
    std::vector<RowTexts> rows;
    // Four departures an hour from 6:10, at minutes 10, 25, 40 and 55: row 5 gives 6 + 1 and 10 +
    // 15, so "7:25".
    for (int i = 0; i < Rows; ++i)
        rows.push_back({std::to_string(6 + i / 4) + ":" + std::to_string(10 + i % 4 * 15), "SK " + std::to_string(4000 + i),
                        i % 2 ? "Trondheim" : "London Heathrow"});
    return rows;
}

std::shared_ptr<Window> phoneScreen()
{
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    window->setBackgroundColor(Color::rgb255(32, 32, 32));
    auto title = window->addSubview(std::make_shared<Label>(Rect{0, 20, 320, 40}));
    title->setFont(Font::fontWithName("Ardane-Bold", 20));
    title->setTextColor(Color::whiteColor());
    title->setTextAlignment(TextAlignment::Center);
    title->setText("DEPARTURES");
    auto list = window->addSubview(std::make_shared<View>(Rect{0, ListTop, 320, 568 - ListTop}));
    // The 50 rows are 2200 points high and the list only 504, so most lie outside it. They stay in
    // the tree, and what they cost is part of what BM_ViewTree measures.
    list->setClipsToBounds(true);
    auto rows = texts();
    for (int i = 0; i < Rows; ++i) {
        auto row = list->addSubview(std::make_shared<View>(Rect{0, i * RowHeight, 320, RowHeight}));
        row->setClipsToBounds(true);
        row->setBackgroundColor(i % 2 ? Color::rgb255(33, 33, 33) : Color::rgb255(57, 57, 57));
        auto add = [&](const std::string& text, Rect frame, const char* font) {
            auto label = row->addSubview(std::make_shared<Label>(frame));
            label->setFont(Font::fontWithName(font, 15));
            label->setTextColor(Color::whiteColor());
            label->setText(text);
        };
        add(rows[i].time, {8, 12, 50, 20}, "Ardane-Medium");
        add(rows[i].flight, {62, 12, 70, 20}, "Ardane-Bold");
        add(rows[i].destination, {136, 12, 176, 20}, "Ardane-Light");
    }
    window->makeKeyAndVisible();
    return window;
}

void BM_ViewTree(benchmark::State& state)
{
    auto window = phoneScreen();
    bench::RetinaFrame retina;
    for (auto _ : state) {
        // Marks the layout as stale again, so that laying out belongs to each timed frame and not
        // just the first.
        window->setNeedsLayout();
        retina.draw(*window);
    }
}
BENCHMARK(BM_ViewTree)->Unit(benchmark::kMillisecond);

void BM_DirectCairo(benchmark::State& state)
{
    auto rows = texts();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    Font medium = Font::fontWithName("Ardane-Medium", 15), bold = Font::fontWithName("Ardane-Bold", 15),
         light = Font::fontWithName("Ardane-Light", 15), title = Font::fontWithName("Ardane-Bold", 20);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 2, 2);
        cairo_set_source_rgb(cr, 32 / 255.0, 32 / 255.0, 32 / 255.0);
        cairo_paint(cr);
        // Makes and frees a layout for each string in each frame, so the text is shaped again
        // every time. White is set here because the row background has just changed the context's
        // colour.
        auto text = [&](const std::string& s, const Font& font, double x, double y) {
            PangoLayout* layout = pango_layout_new(Font::pangoContext());
            pango_layout_set_font_description(layout, font.pangoDescription());
            pango_layout_set_text(layout, s.data(), int(s.size()));
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_move_to(cr, x, y);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        };
        text("DEPARTURES", title, 100, 28);
        for (int i = 0; i < Rows; ++i) {
            double y = ListTop + i * RowHeight;
            // Stops at the first row below the screen: row 11 starts at 64 + 11 * 44 = 548 and is
            // drawn, row 12 would start at 592. That leaves the twelve rows that show in the view
            // tree's list.
            if (y > 568)
                break;
            cairo_set_source_rgb(cr, i % 2 ? 33 / 255.0 : 57 / 255.0, i % 2 ? 33 / 255.0 : 57 / 255.0,
                                 i % 2 ? 33 / 255.0 : 57 / 255.0);
            cairo_rectangle(cr, 0, y, 320, RowHeight);
            cairo_fill(cr);
            // The offsets 8, 62 and 136 across and 12 down are the label origins used in
            // phoneScreen().
            text(rows[i].time, medium, 8, y + 12);
            text(rows[i].flight, bold, 62, y + 12);
            text(rows[i].destination, light, 136, y + 12);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_DirectCairo)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
