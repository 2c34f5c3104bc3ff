#pragma once
// The screen that shows menu item screens as its children (the phone's home screen): it closes
// them, and it follows the drag of their top strip, deciding whether a release closes the screen.
// It is also the drag's gesture delegate. Main thread only.

#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/PanGestureRecognizer.h"

class MenuItemContainer : public ui::GestureRecognizerDelegate {
public:
    // Slides the shown child out and removes it.
    virtual void dismissController() = 0;
    // Each step of a drag of the child's top strip.
    virtual void handleGesture(ui::PanGestureRecognizer& recognizer) = 0;
    // Told when a child screen leaves that may have changed the tracked flights.
    virtual void refreshClick() {}
};
