#pragma once
// One finger on the screen, from touch-down to lift-off: the view it began in, its place in the
// window now and before, its phase. Main thread only; the touch keeps its view alive until it ends.

#include "platform/ui/Geometry.h"

#include <memory>

namespace ui {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
public:
    Touch(std::shared_ptr<View> view, Window* window, Point locationInWindow, double timestamp, int tapCount = 1);

    // In the given view's coordinates; nullptr gives window coordinates.
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;

    TouchPhase phase() const { return m_phase; }
    View* view() const { return m_view.get(); }
    Window* window() const { return m_window; }
    double timestamp() const { return m_timestamp; }
    int tapCount() const { return m_tapCount; }

    // Moves the touch on (the window's dispatch).
    void update(TouchPhase phase, Point locationInWindow, double timestamp);

private:
    std::shared_ptr<View> m_view;
    Window* m_window;
    Point m_location;
    Point m_previous;
    double m_timestamp;
    int m_tapCount;
    TouchPhase m_phase = TouchPhase::Began;
};

} // namespace ui
