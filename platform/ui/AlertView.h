#pragma once
// A modal message box: a title, a message, buttons (the cancel button first by index) and, in the
// text-input styles, text fields. Shown over the key window above everything, one at a time:
// alerts shown while another is up wait their turn and come up, in order, when it is dismissed.
// The alert keeps itself alive from show() until its dismissal. Main thread only.
//
// A touched button tells the delegate (clickedButtonAtIndex), then the alert is dismissed
// (willDismiss..., didDismiss...). dismissWithClickedButtonIndex() dismisses without the click.

#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ButtonColumn.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class AlertViewDelegate;
class Button;
class Label;
class TextField;

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class AlertView : public View {
public:
    AlertView(std::string title, std::string message, AlertViewDelegate* delegate,
              std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});
    ~AlertView() override;

    const std::string& title() const { return m_title; }
    void setTitle(std::string title);
    const std::string& message() const { return m_message; }
    void setMessage(std::string message);
    AlertViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(AlertViewDelegate* delegate) { m_delegate = delegate; }

    // Returns the new button's index.
    int addButtonWithTitle(std::string title);
    std::string buttonTitleAtIndex(int buttonIndex) const;
    int numberOfButtons() const { return m_buttons.count(); }
    // -1 when there is none.
    int cancelButtonIndex() const { return m_cancelButtonIndex; }
    void setCancelButtonIndex(int index) { m_cancelButtonIndex = index; }
    int firstOtherButtonIndex() const;

    AlertViewStyle alertViewStyle() const { return m_style; }
    void setAlertViewStyle(AlertViewStyle style);
    // The text field of an input style (0, or 1 for the password of the login style); else nullptr.
    TextField* textFieldAtIndex(int index) const;

    void show();
    // Shows a new alert with a cancel button, at most one other button, and a tag.
    static void showWithTag(int tag, std::string title, std::string message, AlertViewDelegate* delegate,
                            std::string cancelButtonTitle, const std::optional<std::string>& otherButtonTitle);
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    // On screen now (not waiting behind another alert).
    bool isVisible() const;
    // The alert on screen, or nullptr.
    static AlertView* visibleAlert();
    // Every alert shown and not yet dismissed, the one on screen first.
    static std::vector<std::shared_ptr<AlertView>> pendingAlerts();
    // A handle for a delegate that alerts may outlive: when it goes, every alert still pending
    // that reports to `delegate` reports to no one.
    [[nodiscard]] static foundation::ScopedDelegation delegation(AlertViewDelegate* delegate);
    // Tests: takes down every alert shown and not yet dismissed, telling no delegate (an earlier
    // case's delegate is gone), so the next case starts with none, as a fresh process would.
    static void resetForTesting();

    void layoutSubviews() override;

    static constexpr double width = 270;

private:
    void present();
    // Off the window, its overlay with it.
    void takeDown();
    void build();
    double layoutContent(bool apply);
    void buttonTouched(int index);
    void updateFirstOtherButton();

    std::string m_title;
    std::string m_message;
    AlertViewDelegate* m_delegate;
    ButtonColumn m_buttons;
    int m_cancelButtonIndex = -1;
    AlertViewStyle m_style = AlertViewStyle::Default;
    std::vector<std::shared_ptr<TextField>> m_textFields;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Label> m_messageLabel;
    // The window owns the dimming overlay and the overlay this alert: a strong hold back would
    // keep both alive for good when the alert is never dismissed.
    std::weak_ptr<View> m_overlay;
    bool m_onScreen = false;
};

} // namespace ui
