#pragma once
// Recognizes a drag: begins once the finger has moved a few points, reports Changed with every
// move and Ended when it lifts. Translation and velocity are in points and points per second;
// with a clock that does not move between two touch events (a manual clock in tests) a move is
// taken to have lasted one frame. Main thread only.

#include "platform/ui/GestureRecognizer.h"

namespace ui {

class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    // How far the finger moves before the pan begins, in points.
    static constexpr double hysteresis = 10;
    // A finger still for this long (seconds) before it lifts has no velocity left.
    static constexpr double restingTime = 0.1;

    // How far the finger has moved since touch-down (or since setTranslation).
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    Point velocityInView(const View* view) const { return m_velocity; }

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    void sample(const Touch& touch);

    Point m_start;
    Point m_current;
    Point m_velocity;
    double m_lastTime = 0;
};

} // namespace ui
