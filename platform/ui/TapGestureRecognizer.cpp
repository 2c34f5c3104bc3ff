/*
 * Tracks one finger from its first position and fails the tap on a second finger or too much
 * travel.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include "platform/ui/Touch.h"

#include <cmath>

namespace ui {

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&)
{
    if (numberOfTouches() > 1) {
        setState(State::Failed); // one finger only
        return;
    }
    m_start = touches.front()->locationInView(nullptr);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&)
{
    Point d = touches.front()->locationInView(nullptr) - m_start;
    // Straight-line distance from the start: 6 across and 8 down is exactly 10 and still a tap.
    if (std::hypot(d.x, d.y) > allowableMovement)
        setState(State::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event)
{
    // Checks the lift position too, which may fail the tap.
    touchesMoved(touches, event);
    if (state() == State::Possible)
        setState(State::Ended);
}

} // namespace ui
