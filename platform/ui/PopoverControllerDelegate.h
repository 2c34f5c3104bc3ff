#pragma once
// What a popover controller tells its owner about the user closing the popover with a touch
// outside it. Called on the main thread; a dismissal asked for in code is not reported.

namespace ui {

class PopoverController;

class PopoverControllerDelegate {
public:
    virtual ~PopoverControllerDelegate() = default;

    // Asked before a touch outside closes the popover; false keeps it open.
    virtual bool popoverControllerShouldDismissPopover(PopoverController* popoverController) { return true; }
    // The popover was closed by a touch outside; the owner may release the controller here.
    virtual void popoverControllerDidDismissPopover(PopoverController* popoverController) {}
};

} // namespace ui
