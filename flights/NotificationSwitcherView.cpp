/*
 * Keeps a switch in step with the push flag held by the shared NotificationManager. The
 * interface-file constructor loads the content, whose builder fills the outlets, then copies the
 * flag, fits the width to the title and starts observing. A user's turn goes through
 * notificationSwitchAction to the manager, while a change notice comes back through
 * _pushStatusChangedNotification. The explanation bubble is separate: setMessageHidden lays it out
 * each time it is shown.
 */
#include "flights/NotificationSwitcherView.h"

#include "core/CustomColor.h"
#include "flights/NotificationManager.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextMeasure.h"

using foundation::localizedString;

NotificationSwitcherView::NotificationSwitcherView(ui::Rect frame)
    : ui::View(frame)
{
    // No content is loaded here, so the outlets stay null; the methods below test them for that
    // reason.
    foundation::logError("-[NotificationSwitcherView initWithFrame:]", "Not completed implementation");
}

NotificationSwitcherView::NotificationSwitcherView(ui::Rect frame, FromInterfaceFile)
    : ui::View(frame)
{
    setBackgroundColor(CustomColor::topBarColor());
    registerNotificationSwitcherViewNib();
    // Passing this as owner lets the builder fill the outlets during the call. Its dynamic_cast to
    // this class already succeeds, because the constructor's body is running.
    auto content = ui::Nib::loadFirst("NotificationSwitcherView", this);
    // Without these parts the bar keeps only its background and does not observe the flag.
    if (!content || !notificationSwitch || !notificationTitleLabel)
        return;
    notificationSwitch->setOn(NotificationManager::sharedNotificationManager().isPushesOn());
    notificationSwitch->setOnTintColor(CustomColor::switchOnColor());
    notificationTitleLabel->setText(localizedString("myflight.notificationLabelTitle"));

    const double titleWidth = ui::TextMeasure::lineWidth(notificationTitleLabel->text(), notificationTitleLabel->font());
    ui::Rect frameOfContent = content->frame();
    frameOfContent.origin.x = 0;
    // The title's width, a gap of 10, the switch and a margin of 7. With a title of 90 and a
    // switch of 51 points that is 158. The same 10 and 7 appear in the builder's frames, so change
    // them together.
    frameOfContent.size.width = titleWidth + 10 + notificationSwitch->frame().width() + 7;
    content->setFrame(frameOfContent);
    content->setBackgroundColor(ui::Color::clearColor());
    addSubview(content);

    setMessageHidden(true);
    m_pushStatusObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        PushStatusChangedNotification, nullptr,
        [this](const foundation::Notification& notification) { _pushStatusChangedNotification(notification); });
}

std::shared_ptr<NotificationSwitcherView> NotificationSwitcherView::fromInterfaceFile(ui::Rect frame)
{
    // std::make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<NotificationSwitcherView>(new NotificationSwitcherView(frame, FromInterfaceFile{}));
}

void NotificationSwitcherView::notificationSwitchAction()
{
    if (!notificationSwitch)
        return;
    // Read once up front, so the subscriptions and the flag get the same value even if a notice
    // sets the switch in between.
    const bool on = notificationSwitch->isOn();
    NotificationManager& manager = NotificationManager::sharedNotificationManager();
    if (on)
        manager.addNotificationsForAllMyFlight();
    else
        manager.removeNotificationsForAllMyFlights();
    manager.setPushStatus(on);
    hideMessageButtonAction();
}

void NotificationSwitcherView::_pushStatusChangedNotification(const foundation::Notification& notification)
{
    auto status = notification.userInfo.find(PushStatusKey);
    // A notice without the key leaves the switch as it is.
    if (notificationSwitch && status != notification.userInfo.end())
        notificationSwitch->setOn(status->second.boolValue());
}

void NotificationSwitcherView::hideMessageButtonAction()
{
    setMessageHidden(true);
}

void NotificationSwitcherView::setMessageHidden(bool hidden)
{
    // The casts give the list one element type, since the outlets point to different classes.
    for (ui::View* part : {static_cast<ui::View*>(messageBackground.get()), static_cast<ui::View*>(messageTitleLabel.get()),
                           static_cast<ui::View*>(messageLabel.get()), static_cast<ui::View*>(hideMessageButton.get())})
        if (part)
            part->setHidden(hidden);
    if (hidden || !messageBackground || !messageTitleLabel || !messageLabel)
        return;

    messageTitleLabel->setText(localizedString("myflight.notification.message.title"));
    messageLabel->setText(localizedString("myflight.notification.message.text"));
    // The insets keep the picture's edges unstretched when the bubble grows with its text.
    if (auto picture = ui::Image::imageNamed("pushNotificationBackground"))
        messageBackground->setImage(picture->resizableImageWithCapInsets({22, 22, 41, 57}));

    const double titleHeight = messageTitleLabel->frame().height();
    ui::Rect text = messageLabel->frame();
    // The text keeps its width and only its height is measured, up to 1000 points.
    text.size.height = ui::TextMeasure::boundingSize(messageLabel->text(), messageLabel->font(), {text.width(), 1000}).height;
    ui::Rect picture = messageBackground->frame();
    // The 65 is 20 above the title, 5 between title and text, and 40 below. With a title of 20 and
    // a text of 45 the picture is 130 high and starts at 9 - 130 = -121, so its lower edge stays
    // at 9 for any text. The title then starts at -101 and the text at -76, ending at -31.
    picture.size.height = titleHeight + 65 + text.height();
    picture.origin.y = 9 - picture.height();
    messageBackground->setFrame(picture);
    ui::Rect title = messageTitleLabel->frame();
    title.origin.y = picture.y() + 20;
    messageTitleLabel->setFrame(title);
    text.origin.y = title.maxY() + 5;
    messageLabel->setFrame(text);

    // Reached only after the bubble has been laid out for showing; hiding it, or lacking one of
    // its parts, leaves the key untouched.
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    defaults.setObject(NotificationMessageWasShownUserDefaultsKey, true);
    defaults.synchronize();
}
