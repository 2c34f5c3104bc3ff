#pragma once
// What an action sheet tells its delegate when the user picks an entry; every call has an empty
// default. Main thread only; the delegate is not owned (its owner clears it before it dies).

namespace ui {

class ActionSheet;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;

    // An entry was touched; the sheet is dismissed right after.
    virtual void clickedButtonAtIndex(ActionSheet& actionSheet, int buttonIndex) {}
    virtual void willPresentActionSheet(ActionSheet& actionSheet) {}
    virtual void didPresentActionSheet(ActionSheet& actionSheet) {}
    virtual void willDismissWithButtonIndex(ActionSheet& actionSheet, int buttonIndex) {}
    virtual void didDismissWithButtonIndex(ActionSheet& actionSheet, int buttonIndex) {}
};

} // namespace ui
