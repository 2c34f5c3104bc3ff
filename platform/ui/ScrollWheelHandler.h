#pragma once
// What a view adopts to take a desktop window's mouse wheel (the map zooms with it; devices have
// no wheel, so nothing else does). Main thread only.

#include "platform/ui/Geometry.h"

namespace ui {

class ScrollWheelHandler {
public:
    virtual ~ScrollWheelHandler() = default;

    // `steps` notches at the point (the view's coordinates): positive away from the user (up).
    // True when the view used them; false passes them to the views around it.
    virtual bool scrollWheel(Point location, double steps) = 0;
};

} // namespace ui
