/*
 * Keeps an on/off state and three optional colours and paints the switch from them in draw(). The
 * setters store their value and ask for a redraw at once. Taps arrive through endTracking(), which
 * flips the state and reports it.
 */
#include "platform/ui/Switch.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace ui {

Switch::Switch(Rect frame)
    : Control({frame.origin, DefaultSize})
{
}

void Switch::setFrame(Rect frame)
{
    Control::setFrame({frame.origin, DefaultSize});
}

void Switch::setOn(bool on, bool)
{
    m_on = on;
    setNeedsDisplay();
}

void Switch::setOnTintColor(std::optional<Color> color)
{
    m_onTintColor = color;
    setNeedsDisplay();
}

void Switch::setTintColor(std::optional<Color> color)
{
    m_tintColor = color;
    setNeedsDisplay();
}

void Switch::setThumbTintColor(std::optional<Color> color)
{
    m_thumbTintColor = color;
    setNeedsDisplay();
}

void Switch::endTracking(const Touch& touch)
{
    if (!bounds().contains(touch.locationInView(this)))
        return;
    // Flipped before the action is sent, so a target that reads isOn() gets the new state. A touch
    // lifted outside the bounds changes nothing.
    m_on = !m_on;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventValueChanged);
}

void Switch::draw(GraphicsContext& context)
{
    Rect b{0, 0, DefaultSize.width, DefaultSize.height};
    double radius = b.height() / 2;
    if (m_on) {
        context.setFillColor(m_onTintColor.value_or(Color::rgb255(76, 217, 100)));
        context.fillRect(b, radius);
    } else {
        context.setFillColor(Color::whiteColor());
        context.fillRect(b, radius);
        context.setStrokeColor(m_tintColor.value_or(Color::white(0.9, 1)));
        context.setLineWidth(1.5);
        context.strokeRect(b, radius);
    }
    // The thumb is 28 points wide with a 1.5 point gap: x is 1.5 when off and 51 - 31 + 1.5 = 21.5
    // when on.
    Rect thumb{m_on ? b.maxX() - b.height() + 1.5 : 1.5, 1.5, b.height() - 3, b.height() - 3};
    context.setFillColor(m_thumbTintColor.value_or(Color::whiteColor()));
    context.fillEllipse(thumb);
    context.setStrokeColor(Color::white(0, 0.15));
    context.setLineWidth(0.5);
    context.strokeEllipse(thumb);
    // Laid over the finished drawing, so a disabled switch looks faded in either state.
    if (!isEnabled()) {
        context.setFillColor(Color::white(1, 0.5));
        context.fillRect(b, radius);
    }
}

} // namespace ui
