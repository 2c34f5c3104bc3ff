#pragma once
// Recognizes a tap: a touch that lifts without having moved more than a few points. Discrete:
// it goes from Possible straight to Ended, and its targets hear it once. Main thread only.

#include "platform/ui/GestureRecognizer.h"

namespace ui {

class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    // How far the finger may wander, in points, before it is no tap.
    static constexpr double allowableMovement = 10;

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

private:
    Point m_start;
};

} // namespace ui
