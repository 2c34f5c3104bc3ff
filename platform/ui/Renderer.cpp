#include "platform/ui/Renderer.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ui {

namespace {

// Root of the laid-out tree: layout runs from the top so autoresized parents are settled first.
View& layoutRoot(View& view)
{
    View* root = &view;
    while (root->superview())
        root = root->superview();
    return *root;
}

// Turns the drawing so the view's bounds, drawn at the origin, fill its frame box turned by its
// quarter turns (the same mapping as View::pointToSuperview).
void applyQuarterTurns(const View& view, cairo_t* cr)
{
    const double w = view.bounds().width(), h = view.bounds().height();
    cairo_matrix_t m;
    switch (view.quarterTurns()) {
    case 1: cairo_matrix_init(&m, 0, -1, 1, 0, 0, w); break;
    case 2: cairo_matrix_init(&m, -1, 0, 0, -1, w, h); break;
    case 3: cairo_matrix_init(&m, 0, 1, -1, 0, h, 0); break;
    default: return;
    }
    cairo_transform(cr, &m);
}

// Whether the view paints its whole frame with one opaque colour before anything of its own.
bool paintsItsFrameOpaque(const View& view)
{
    const Color& background = view.backgroundColor();
    return !view.isHidden() && view.alpha() >= 1 && background.alpha() >= 1 && !background.pattern() &&
           view.cornerRadius() <= 0 && view.quarterTurns() == 0;
}

// The device pixels a rectangle of the current drawing (not turned) covers whole, and whether
// it covers no other pixel in part.
cairo_rectangle_int_t wholePixelsWithin(cairo_t* cr, Rect r, bool* exact = nullptr)
{
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    // A pixel edge missed by a rounding error of the offsets summed on the way down is still hit,
    // as in Cairo's own fixed-point coordinates.
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    auto snapped = [&](double v) { return whole(v) ? std::round(v) : v; };
    cairo_rectangle_int_t box{int(std::ceil(snapped(x0))), int(std::ceil(snapped(y0))), 0, 0};
    box.width = std::max(0, int(std::floor(snapped(x1))) - box.x);
    box.height = std::max(0, int(std::floor(snapped(y1))) - box.y);
    if (exact)
        *exact = whole(x0) && whole(y0) && whole(x1) && whole(y1);
    return box;
}

// The visible part of a view's background that its opaque subviews do not paint over anyway (a
// table under its rows, a row under its content), as rectangles of whole device pixels that do
// not overlap. Nothing when no subview covers any of it, or when that cannot be said to the pixel
// (a turned drawing, rounded corners, a background not on whole pixels): the background is then
// filled whole.
std::optional<std::vector<Rect>> uncoveredBackground(const View& view, Rect visible, cairo_t* cr)
{
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const auto& subviews = view.subviews();
    if (std::none_of(subviews.begin(), subviews.end(), [](const auto& child) { return paintsItsFrameOpaque(*child); }) ||
        view.cornerRadius() > 0 || m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0)
        return std::nullopt;
    const Rect area = view.bounds().intersection(visible);
    bool exact = false;
    const cairo_rectangle_int_t box = wholePixelsWithin(cr, area, &exact);
    if (!exact)
        return std::nullopt;
    cairo_region_t* uncovered = cairo_region_create_rectangle(&box);
    for (const auto& child : subviews)
        if (paintsItsFrameOpaque(*child)) {
            const cairo_rectangle_int_t covered = wholePixelsWithin(cr, child->frame().intersection(area));
            cairo_region_subtract_rectangle(uncovered, &covered);
        }
    std::vector<Rect> rects;
    for (int i = 0; i < cairo_region_num_rectangles(uncovered); ++i) {
        cairo_rectangle_int_t part;
        cairo_region_get_rectangle(uncovered, i, &part);
        double x0 = part.x, y0 = part.y, x1 = part.x + part.width, y1 = part.y + part.height;
        cairo_device_to_user(cr, &x0, &y0);
        cairo_device_to_user(cr, &x1, &y1);
        rects.push_back(Rect{x0, y0, x1 - x0, y1 - y0});
    }
    cairo_region_destroy(uncovered);
    return rects;
}

} // namespace

std::shared_ptr<Image> Renderer::render(View& view, double scale)
{
    layoutRoot(view).layoutIfNeeded();
    Size size = view.bounds().size;
    return Image::drawn(size, scale, [&](GraphicsContext& context) { drawTree(view, context.cairo()); });
}

void Renderer::draw(View& view, cairo_t* cairo)
{
    layoutRoot(view).layoutIfNeeded();
    drawTree(view, cairo);
}

std::expected<void, foundation::Error> Renderer::writePNG(View& view, const std::filesystem::path& path, double scale)
{
    auto image = render(view, scale);
    cairo_status_t status = cairo_surface_write_to_png(image->surface(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        return std::unexpected(foundation::Error{"ui::Renderer", long(status),
                                                 "Could not write " + path.string() + ": "
                                                     + cairo_status_to_string(status)});
    return {};
}

void Renderer::drawShadow(View& view, GraphicsContext& context)
{
    // Rings growing out from the moved shape, each a little fainter: together a soft edge whose
    // strength fades to nothing at the radius.
    Rect shape = view.bounds().offsetBy(view.shadowOffset().width, view.shadowOffset().height);
    const double radius = view.shadowRadius();
    const int steps = std::max(1, int(std::ceil(radius * 2)));
    const Color color = view.shadowColor();
    const double alpha = view.shadowOpacity() * color.alpha();
    for (int step = steps; step >= 1; --step) {
        double grow = radius * (step - 0.5) / steps;
        context.setFillColor(color.withAlpha(alpha / (steps + 1)));
        context.fillRect(shape.insetBy(-grow, -grow), view.cornerRadius() + grow);
    }
    context.setFillColor(color.withAlpha(alpha / (steps + 1)));
    context.fillRect(shape, view.cornerRadius());
}

void Renderer::drawTree(View& view, cairo_t* cr)
{
    if (view.isHidden() || view.alpha() <= 0)
        return;
    cairo_save(cr);
    bool faded = view.alpha() < 1;
    if (faded)
        cairo_push_group(cr);

    Rect b = view.bounds();
    GraphicsContext context(cr);
    cairo_translate(cr, -b.x(), -b.y());
    if (view.shadowOpacity() > 0)
        drawShadow(view, context);
    if (view.clipsToBounds())
        context.clipToRect(b, view.cornerRadius());
    double cx0, cy0, cx1, cy1;
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    Rect visible{cx0, cy0, cx1 - cx0, cy1 - cy0};
    // A view's own drawing stays within its bounds: one wholly out of sight (a picker parked
    // below the screen) is not drawn, though its subviews may still be seen.
    const bool seen = b.isEmpty() || b.intersects(visible);
    if (seen && !view.backgroundColor().isClear()) {
        context.setFillColor(view.backgroundColor());
        if (auto uncovered = uncoveredBackground(view, visible, cr))
            context.fillRects(*uncovered);
        else
            context.fillRect(b, view.cornerRadius());
    }
    if (seen) {
        cairo_save(cr);
        view.draw(context);
        cairo_restore(cr);
    }

    for (const auto& child : view.subviews()) {
        // A clipping child wholly outside what can be seen draws nothing (the rows of long lists).
        if (child->clipsToBounds() && !child->frame().intersects(visible))
            continue;
        cairo_save(cr);
        cairo_translate(cr, child->frame().x(), child->frame().y());
        applyQuarterTurns(*child, cr);
        drawTree(*child, cr);
        cairo_restore(cr);
    }

    if (seen) {
        cairo_save(cr);
        view.drawOverSubviews(context);
        cairo_restore(cr);
    }

    if (seen && view.borderWidth() > 0) {
        context.setStrokeColor(view.borderColor());
        context.setLineWidth(view.borderWidth());
        context.strokeRect(b, view.cornerRadius());
    }

    if (faded) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, view.alpha());
    }
    cairo_restore(cr);
}

} // namespace ui
