#pragma once
// The frame drawn around a popover's content: the popover controller makes one of the class it is
// given, sized to the whole popover, and tells it where the arrow points. A class states its arrow
// size and content insets as static members (arrowBase, arrowHeight, contentViewInsets), which
// subclasses hide with their own. Main thread only.

#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace ui {

// Sides of the anchor rectangle a popover may lie on, named after where its arrow points (bits as
// the platform's).
enum PopoverArrowDirection : unsigned {
    PopoverArrowDirectionUp = 1 << 0,
    PopoverArrowDirectionDown = 1 << 1,
    PopoverArrowDirectionLeft = 1 << 2,
    PopoverArrowDirectionRight = 1 << 3,
    PopoverArrowDirectionAny = 0xf,
    PopoverArrowDirectionUnknown = ~0u,
};

class PopoverBackgroundView : public View {
public:
    explicit PopoverBackgroundView(Rect frame = {});

    // The platform's own frame.
    static double arrowBase() { return 26; }
    static double arrowHeight() { return 13; }
    static EdgeInsets contentViewInsets() { return {8, 8, 8, 8}; }

    unsigned arrowDirection() const { return m_arrowDirection; }
    virtual void setArrowDirection(unsigned direction) { m_arrowDirection = direction; }
    // How far the arrow lies from the middle of its side, in points.
    double arrowOffset() const { return m_arrowOffset; }
    virtual void setArrowOffset(double offset) { m_arrowOffset = offset; }

private:
    unsigned m_arrowDirection = PopoverArrowDirectionUnknown;
    double m_arrowOffset = 0;
};

// A background view class as the popover controller uses it: the class values and a maker.
struct PopoverBackgroundViewClass {
    double arrowBase = 0;
    double arrowHeight = 0;
    EdgeInsets contentViewInsets;
    std::function<std::shared_ptr<PopoverBackgroundView>(Rect frame)> make;

    template<typename T>
    static PopoverBackgroundViewClass of()
    {
        return {T::arrowBase(), T::arrowHeight(), T::contentViewInsets(),
                [](Rect frame) -> std::shared_ptr<PopoverBackgroundView> { return std::make_shared<T>(frame); }};
    }
    // The platform's frame: a dark rounded box with an arrow towards the anchor.
    static PopoverBackgroundViewClass platform();
};

} // namespace ui
