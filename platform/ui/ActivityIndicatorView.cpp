/*
 * Draws a wheel of twelve fading spokes and ties its visibility to whether it is animating.
 * Starting and stopping just change a flag and the hidden state; no timer runs and draw() reads no
 * clock, so the picture is the same either way. The style gives the natural size and the default
 * colour, while draw() scales the spokes to the actual bounds.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/ui/GraphicsContext.h"

#include <cmath>
#include <numbers>

namespace ui {

namespace {
double sideOf(ActivityIndicatorViewStyle style)
{
    return style == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
}
} // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : View(Rect{0, 0, sideOf(style), sideOf(style)})
    , m_style(style)
{
    setUserInteractionEnabled(false);
    setOpaque(false);
    // The wheel starts out stopped, and m_hidesWhenStopped is true by default, so it has to start
    // hidden.
    setHidden(true);
}

ActivityIndicatorView::ActivityIndicatorView(Rect frame)
    : ActivityIndicatorView(ActivityIndicatorViewStyle::White)
{
    // Replaces the 20 by 20 frame that the delegated constructor set.
    setFrame(frame);
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style)
{
    // The frame keeps its size; sizeThatFits() reports the new style's side from now on.
    m_style = style;
    setNeedsDisplay();
}

void ActivityIndicatorView::setColor(std::optional<Color> color)
{
    m_color = color;
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // A stopped wheel follows the new setting at once: false makes it appear, true hides it. A
    // running one stays visible until stopAnimating().
    if (!m_animating)
        setHidden(hides);
}

void ActivityIndicatorView::startAnimating()
{
    m_animating = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating()
{
    m_animating = false;
    if (m_hidesWhenStopped)
        setHidden(true);
}

Size ActivityIndicatorView::sizeThatFits(Size) const
{
    return {sideOf(m_style), sideOf(m_style)};
}

void ActivityIndicatorView::draw(GraphicsContext& context)
{
    Color base = m_color.value_or(m_style == ActivityIndicatorViewStyle::Gray ? Color::grayColor()
                                                                               : Color::whiteColor());
    Rect b = bounds();
    double radius = std::min(b.width(), b.height()) / 2;
    double inner = radius * 0.45;
    context.setLineWidth(std::max(2.0, radius * 0.18));
    constexpr int Spokes = 12;
    for (int i = 0; i < Spokes; ++i) {
        // Starts at the top, a quarter turn before angle zero, and steps by 30 degrees.
        double angle = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / Spokes;
        double c = std::cos(angle), s = std::sin(angle);
        // Opacity falls from the full base alpha at spoke 0 to 0.25 + 0.75 / 12 = 0.3125 of it at
        // spoke 11.
        context.setStrokeColor(base.withAlpha(base.alpha() * (0.25 + 0.75 * (Spokes - i) / Spokes)));
        context.strokeLine({b.midX() + c * inner, b.midY() + s * inner},
                           {b.midX() + c * (radius - 1), b.midY() + s * (radius - 1)});
    }
}

} // namespace ui
