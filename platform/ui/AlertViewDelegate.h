#pragma once
// What an alert view tells its delegate when the user answers it; every call has an empty default.
// Main thread only; the delegate is not owned (its owner clears it before it dies).

namespace ui {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;

    // A button was touched; the alert is dismissed right after.
    virtual void clickedButtonAtIndex(AlertView& alertView, int buttonIndex) {}
    virtual void willPresentAlertView(AlertView& alertView) {}
    virtual void didPresentAlertView(AlertView& alertView) {}
    virtual void willDismissWithButtonIndex(AlertView& alertView, int buttonIndex) {}
    virtual void didDismissWithButtonIndex(AlertView& alertView, int buttonIndex) {}
    // Asked when the alert shows and as its text fields change.
    virtual bool alertViewShouldEnableFirstOtherButton(AlertView& alertView) { return true; }
};

} // namespace ui
