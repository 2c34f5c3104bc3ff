/*
 * Keeps a touch's current and previous positions in window coordinates and converts them only when
 * asked, so an answer follows the view's geometry at the time of the call.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace ui {

Touch::Touch(std::shared_ptr<View> view, Window* window, Point locationInWindow, double timestamp, int tapCount)
    : m_view(std::move(view))
    , m_window(window)
    , m_location(locationInWindow)
    , m_previous(locationInWindow)
    , m_timestamp(timestamp)
    , m_tapCount(tapCount)
{
}

Point Touch::locationInView(const View* view) const
{
    return view ? view->convertPointFromWindow(m_location) : m_location;
}

Point Touch::previousLocationInView(const View* view) const
{
    return view ? view->convertPointFromWindow(m_previous) : m_previous;
}

void Touch::update(TouchPhase phase, Point locationInWindow, double timestamp)
{
    // Must precede the store below, or both positions would be the new one.
    m_previous = m_location;
    m_location = locationInWindow;
    m_phase = phase;
    m_timestamp = timestamp;
}

} // namespace ui
