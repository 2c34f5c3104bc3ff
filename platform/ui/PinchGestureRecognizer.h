#pragma once
// Recognizes a pinch: two fingers moving apart or together. Begins once their distance has changed
// by a few points, reports Changed with every move and Ended when a finger lifts. The scale is the
// fingers' distance now over their distance at the start; the location is the point between them.
// Main thread only.

#include "platform/ui/GestureRecognizer.h"

namespace ui {

class PinchGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    // How far the fingers' distance changes before the pinch begins, in points.
    static constexpr double hysteresis = 8;

    double scale() const { return m_scale; }
    // Re-bases the scale: later moves are measured from the distance now, as `scale`.
    void setScale(double scale);
    // Scale per second of the last move.
    double velocity() const { return m_velocity; }

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    // The distance between the first two fingers, 0 with fewer.
    double distance() const;

    double m_startDistance = 0;
    double m_scale = 1;
    double m_velocity = 0;
    double m_lastTime = 0;
};

} // namespace ui
