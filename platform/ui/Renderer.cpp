#include "platform/ui/Renderer.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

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
