#pragma once
// A compact bar with one switch for flight-status notices that an interface file places on a
// screen: turning it changes every tracked flight's subscription, then the stored flag, and every
// such bar follows the flag's notice wherever it was changed. Main thread only; it stops observing
// when freed.

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/View.h"

#include <memory>

// User-defaults key set when the explanation bubble has been shown.
inline constexpr const char* NotificationMessageWasShownUserDefaultsKey = "NotificationMessageWasShownUserDefaultsKey";

class NotificationSwitcherView : public ui::View {
public:
    // Not a supported way to make the bar: it logs and stays empty.
    explicit NotificationSwitcherView(ui::Rect frame);
    // The bar as an interface file makes it: its content from "NotificationSwitcherView", the
    // switch showing the current flag.
    static std::shared_ptr<NotificationSwitcherView> fromInterfaceFile(ui::Rect frame);

    // The switch's action: subscriptions first, then the flag; the bubble goes.
    void notificationSwitchAction();
    void hideMessageButtonAction();
    // Shows (false) or hides the explanation bubble above the bar; showing it is remembered.
    void setMessageHidden(bool hidden);

    // Outlets (connected by the interface file).
    std::shared_ptr<ui::Label> notificationTitleLabel;
    std::shared_ptr<ui::Switch> notificationSwitch;
    std::shared_ptr<ui::ImageView> messageBackground;
    std::shared_ptr<ui::Label> messageTitleLabel;
    std::shared_ptr<ui::Label> messageLabel;
    std::shared_ptr<ui::Button> hideMessageButton;

private:
    struct FromInterfaceFile {};
    NotificationSwitcherView(ui::Rect frame, FromInterfaceFile);
    void _pushStatusChangedNotification(const foundation::Notification& notification);

    foundation::ObserverTokenRef m_pushStatusObserver;
};

// The builder of the interface file "NotificationSwitcherView".
void registerNotificationSwitcherViewNib();
