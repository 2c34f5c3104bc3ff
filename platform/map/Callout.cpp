/*
 * Places a box above a map point and paints the pointer that joins the two. Changes of content,
 * margin or target go through follow(), which works out the frame from the custom view's size and
 * the point's present place on the screen. Showing and dismissing toggle the hidden flag, so the
 * content and target outlast a dismissal.
 */
#include "platform/map/Callout.h"

#include "platform/map/MapView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GraphicsContext.h"

namespace map {

Callout::Callout(MapView& mapView)
    : m_mapView(mapView)
{
    setHidden(true);
    setBackgroundColor(ui::Color::whiteColor());
    setOpaque(false);
}

void Callout::setCustomView(std::shared_ptr<ui::View> view)
{
    if (m_customView == view)
        return;
    if (m_customView)
        m_customView->removeFromSuperview();
    m_customView = std::move(view);
    if (m_customView)
        addSubview(m_customView);
    follow();
}

void Callout::setMargin(ui::Size margin)
{
    m_margin = margin;
    follow();
}

void Callout::showCalloutAt(Point mapPoint, ui::Point screenOffset, bool animated)
{
    m_mapLocation = mapPoint;
    m_screenOffset = screenOffset;
    // Ends a fade still running from an earlier showing before the alpha is set anew.
    ui::Animation::removeAllAnimations(*this);
    setHidden(false);
    follow();
    if (superview())
        superview()->bringSubviewToFront(this);
    if (animated) {
        setAlpha(0);
        ui::Animation::animate(FadeDuration, [this] { setAlpha(1); });
    } else {
        setAlpha(1);
    }
}

void Callout::dismiss()
{
    ui::Animation::removeAllAnimations(*this);
    setHidden(true);
}

void Callout::follow()
{
    // The box is sized from the frame the custom view has now, so a view must have its size before
    // it is handed over.
    ui::Size content = m_customView ? m_customView->frame().size : ui::Size{};
    ui::Size box{content.width + 2 * m_margin.width, content.height + 2 * m_margin.height};
    ui::Point tip = m_mapView.toScreenPoint(m_mapLocation) + m_screenOffset;
    // The box is centred over the tip with room for the pointer: a tip at (100, 200) and a 60 by
    // 20 box give the origin (70, 172), and the box ends at y 192.
    setFrame({tip.x - box.width / 2, tip.y - PointerHeight - box.height, box.width, box.height});
    if (m_customView)
        m_customView->setFrame({{m_margin.width, m_margin.height}, content});
}

void Callout::layoutSubviews()
{
    if (m_customView)
        m_customView->setFrame({{m_margin.width, m_margin.height}, m_customView->frame().size});
}

ui::Rect Callout::drawingBounds() const
{
    ui::Rect b = bounds();
    // Takes in the pointer, which draw() paints below the bounds.
    return {b.x(), b.y(), b.width(), b.height() + PointerHeight};
}

void Callout::draw(ui::GraphicsContext& context)
{
    // The pointer hangs below the box, outside the bounds (a callout does not clip).
    ui::Rect b = bounds();
    cairo_t* cr = context.cairo();
    const ui::Color& fill = backgroundColor();
    cairo_set_source_rgba(cr, fill.red(), fill.green(), fill.blue(), fill.alpha());
    cairo_move_to(cr, b.midX() - PointerWidth / 2, b.maxY());
    cairo_line_to(cr, b.midX(), b.maxY() + PointerHeight);
    cairo_line_to(cr, b.midX() + PointerWidth / 2, b.maxY());
    cairo_close_path(cr);
    cairo_fill(cr);
}

} // namespace map
