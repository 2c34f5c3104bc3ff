/*
 * Turns the distance between the first two touches into a scale by dividing it by a start
 * distance. touchesBegan() sets that start when the second finger lands, touchesMoved() measures
 * against it, and reset() clears it for the next gesture.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace ui {

double PinchGestureRecognizer::distance() const
{
    if (numberOfTouches() < 2)
        return 0;
    Point d = touches()[0]->locationInView(nullptr) - touches()[1]->locationInView(nullptr);
    return std::hypot(d.x, d.y);
}

// Moves the start distance to fit the new scale: with fingers 150 apart, setScale(2) makes it 75,
// so a move to 180 then gives 2.4.
void PinchGestureRecognizer::setScale(double scale)
{
    if (scale > 0 && distance() > 0) {
        m_startDistance = distance() / scale;
        m_scale = scale;
    }
}

void PinchGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&)
{
    if (numberOfTouches() > 2 && state() == State::Possible) {
        setState(State::Failed);
        return;
    }
    if (numberOfTouches() == 2) {
        m_startDistance = distance();
        m_scale = 1;
        m_velocity = 0;
        m_lastTime = touches.front()->timestamp();
    }
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&)
{
    double d = distance();
    if (d <= 0 || m_startDistance <= 0)
        return;
    // From a start of 100, a distance of 107 still waits and 108 begins, with scale 1.08 rather
    // than 1.
    if (state() == State::Possible && std::abs(d - m_startDistance) < hysteresis)
        return;
    double scale = d / m_startDistance;
    double dt = touches.front()->timestamp() - m_lastTime;
    // Two events with the same timestamp would divide by zero, so one frame's length is used.
    if (dt <= 0)
        dt = Animation::frameInterval;
    m_velocity = (scale - m_scale) / dt;
    m_scale = scale;
    m_lastTime = touches.front()->timestamp();
    setState(state() == State::Possible ? State::Began : State::Changed);
}

void PinchGestureRecognizer::touchesEnded(const TouchSet&, const Event&)
{
    // The first finger to lift ends the pinch; a single finger never was one.
    if (state() == State::Began || state() == State::Changed)
        setState(State::Ended);
    else
        setState(State::Failed);
}

void PinchGestureRecognizer::reset()
{
    m_startDistance = 0;
    m_scale = 1;
    m_velocity = 0;
}

} // namespace ui
