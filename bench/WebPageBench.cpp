// A 200 KB web page from its HTML to the first drawn frame (parse, lay out, draw the visible part),
// plain and under a style sheet, and one frame of scrolling the laid-out page. The goal: each well
// under 16 ms a frame once laid out, and the first frame quick enough to feel immediate.

#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "standin/WebPagesService.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

namespace {

struct Surface {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    cairo_t* cairo = cairo_create(surface);
    Surface() { cairo_scale(cairo, 2, 2); }
    ~Surface()
    {
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
    }
};

void BM_LongPageToFirstFrame(benchmark::State& state)
{
    const std::string html = standin::WebPagesService::longPage();
    Surface target;
    for (auto _ : state) {
        auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
        auto view = window->addSubview(std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 568}));
        view->setImageHosts({});
        window->makeKeyAndVisible();
        view->loadHTMLString(html, "http://127.0.0.1:8086/web/long.html");
        window->layoutIfNeeded();
        ui::Renderer::draw(*window, target.cairo);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(html.size()));
}
BENCHMARK(BM_LongPageToFirstFrame)->Unit(benchmark::kMillisecond);

// The same page under a sheet like the app's own templates (fonts, colours, margins on every
// element, a few dozen rules that match nothing): what the cascade and the named fonts add.
void BM_StyledLongPageToFirstFrame(benchmark::State& state)
{
    std::string sheet = "<style>body { margin: 0 !important } "
                        "h2 { font-family: \"Arial-BoldMT\"; font-size: 17.5px; color: #373737; margin: 16px 16px 10px 16px } "
                        "p { font-family: \"Arial\" !important; font-size: 15.5px; color: #373737; margin: 0px 16px 20px 16px } "
                        "li { color: #636363 } b { color: #000 } a { word-break: break-all }";
    for (int i = 0; i < 40; ++i)
        sheet += " p.unused" + std::to_string(i) + ", #none" + std::to_string(i) + " { color: #fff; margin: 1px }";
    sheet += "</style>";
    std::string html = standin::WebPagesService::longPage();
    html.insert(html.find("</head>"), sheet);
    Surface target;
    for (auto _ : state) {
        auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
        auto view = window->addSubview(std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 568}));
        view->setImageHosts({});
        window->makeKeyAndVisible();
        view->loadHTMLString(html, "http://127.0.0.1:8086/web/long.html");
        window->layoutIfNeeded();
        ui::Renderer::draw(*window, target.cairo);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(html.size()));
}
BENCHMARK(BM_StyledLongPageToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LongPageScrollFrame(benchmark::State& state)
{
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    auto view = window->addSubview(std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 568}));
    view->setImageHosts({});
    window->makeKeyAndVisible();
    view->loadHTMLString(standin::WebPagesService::longPage(), "http://127.0.0.1:8086/web/long.html");
    window->layoutIfNeeded();
    Surface target;
    const double end = view->scrollView().contentSize().height - 568;
    state.counters["content_height"] = view->scrollView().contentSize().height;
    double y = 0;
    for (auto _ : state) {
        y = y + 37 > end ? 0 : y + 37;
        view->scrollView().setContentOffset({0, y});
        window->layoutIfNeeded();
        ui::Renderer::draw(*window, target.cairo);
    }
}
BENCHMARK(BM_LongPageScrollFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
