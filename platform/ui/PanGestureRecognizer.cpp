/*
 * Follows one finger by keeping where it started, where it was last seen and when. Each real move
 * goes through sample, which updates position and velocity before the state changes, so whoever
 * hears the state reads current values.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace ui {

// Touches move the same distance in every view (there are no transforms), so translation and
// velocity need no conversion.
Point PanGestureRecognizer::translationInView(const View*) const
{
    return m_current - m_start;
}

void PanGestureRecognizer::setTranslation(Point translation, const View*)
{
    // Moves the start point instead of the finger: later movement adds to the translation given
    // here.
    m_start = m_current - translation;
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&)
{
    if (numberOfTouches() > 1)
        return; // a second finger does not steer the pan
    m_start = m_current = touches.front()->locationInView(nullptr);
    m_lastTime = touches.front()->timestamp();
    m_velocity = {};
}

void PanGestureRecognizer::sample(const Touch& touch)
{
    Point location = touch.locationInView(nullptr);
    double dt = touch.timestamp() - m_lastTime;
    // Keeps the division below from dividing by zero or turning the velocity round.
    if (dt <= 0)
        dt = Animation::frameInterval;
    Point d = location - m_current;
    m_velocity = {d.x / dt, d.y / dt};
    m_current = location;
    m_lastTime = touch.timestamp();
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&)
{
    const Touch& touch = *touches.front();
    // An event without movement leaves m_lastTime alone, so touchesEnded can measure how long the
    // finger has rested.
    if (touch.locationInView(nullptr) == m_current)
        return;
    sample(touch);
    if (state() == State::Possible) {
        Point d = translationInView(nullptr);
        // The distance counts in any direction: 6 across and 8 down make 10, which is enough.
        if (std::hypot(d.x, d.y) >= hysteresis)
            setState(State::Began);
    } else {
        setState(State::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event)
{
    // A lift at a new place counts as a last move, which can still begin the pan.
    if (touches.front()->locationInView(nullptr) != m_current)
        touchesMoved(touches, event);
    else if (touches.front()->timestamp() - m_lastTime > restingTime)
        m_velocity = {}; // the finger rested before it lifted
    if (state() == State::Began || state() == State::Changed)
        setState(State::Ended);
    else
        setState(State::Failed);
}

void PanGestureRecognizer::reset()
{
    m_velocity = {};
}

} // namespace ui
