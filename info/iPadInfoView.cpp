/*
 * Fills and fades in an info panel, then turns its button presses into web pages or a mail. The
 * mail path runs from buttonPressed through composeMail, which borrows the parent screen to
 * present the composer, to mailComposeController, which undoes that and closes the panel. The
 * parent is held weakly, so each use has to cope with it being gone. The application's modal flag
 * is raised just before presenting and lowered when the mail ends.
 */
#include "info/iPadInfoView.h"

#include "core/TabletShell.h"
#include "info/InfoContact.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/web/MailComposer.h"

using foundation::localizedString;

iPadInfoView::iPadInfoView(ui::Rect frame)
    : CustomPopOverView(frame)
{
}

void iPadInfoView::awakeFromNib()
{
    CustomPopOverView::awakeFromNib();
    // Starts transparent so that the fade at the end has something to run from; the texts are in
    // place before it begins.
    setAlpha(0);
    if (labelInfo)
        labelInfo->setText(localizedString("info.text"));
    if (labelMirvelRole)
        labelMirvelRole->setText(localizedString("info.label.mirvel.role"));
    if (buttonFeedback)
        buttonFeedback->setTitle(localizedString("info.button.1"));
    if (buttonSupport)
        buttonSupport->setTitle(localizedString("info.button.2"));
    if (yrLink) {
        yrLink->setTitle(localizedString("info.yr.link.title"), ui::ControlStateNormal);
        yrLink->setTitle(localizedString("info.yr.link.title"), ui::ControlStateHighlighted);
    }
    InfoContact::fillHiddenCredits(publisherView.get(), developerView.get(), facilicatorView.get());
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseIn, [this] { setAlpha(1); });
    services::Analytics::logEvent("INFO_SCREEN_OPENED");
}

iPadTabViewController* iPadInfoView::parent() const
{
    // The cast holds because setParent accepts no other type. The result keeps nothing alive, so
    // fetch it for each use and do not store it.
    return static_cast<iPadTabViewController*>(mParent.lock().get());
}

void iPadInfoView::setParent(iPadTabViewController* parent)
{
    mParent = parent ? parent->weak_from_this() : std::weak_ptr<ui::ViewController>();
}

void iPadInfoView::buttonPressed(ui::Control* sender)
{
    // Without this test a null sender would equal an unconnected outlet, which is null too, and
    // open a mail.
    if (!sender)
        return;
    if (sender == buttonFeedback.get())
        composeMail(true);
    else if (sender == buttonSupport.get())
        composeMail(false);
}

void iPadInfoView::buttonYrPressed()
{
    ui::Application::shared().openURL(localizedString("info.yr.link.url"));
}

void iPadInfoView::buttonClosePressed()
{
    // The completion owns the panel, so it survives until the fade is over, even if its superview
    // drops it earlier. Removal waits for the end, or the fade would not be seen.
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseOut, [this] { setAlpha(0); },
                           [self = sharedView()](bool) {
                               if (self)
                                   self->removeFromSuperview();
                           });
}

void iPadInfoView::setOtherModalShown(bool shown)
{
    // An application delegate without TabletModalState is left alone, and the flag is then not
    // kept anywhere.
    if (auto* state = dynamic_cast<TabletModalState*>(ui::Application::shared().delegate()))
        state->setIsOtherModalShown(shown);
}

void iPadInfoView::composeMail(bool feedback)
{
    iPadTabViewController* screen = parent();
    // Both the alert and the composer need a screen to appear on, so without a parent the press
    // ends here.
    if (!screen)
        return;
    if (!web::MailComposer::canSendMail()) {
        screen->showAlert(localizedString("alert.title.error"), false, localizedString("alert.no.email.client"), 0,
                          localizedString("ok"), std::nullopt);
        return;
    }
    auto composer = std::make_shared<web::MailComposer>();
    // The composer reports to a plain pointer, so the delegation is kept in a member that unhooks
    // the panel when it is reset or destroyed. The modal flag is raised only past the mail check,
    // since the alert path has no callback here to lower it.
    m_composerDelegation = foundation::ScopedDelegation(composer, this, &web::MailComposer::setMailComposeDelegate);
    composer->setSubject(InfoContact::mailSubject());
    composer->setToRecipients({InfoContact::mailRecipient(feedback)});

    setOtherModalShown(true);
    screen->presentViewController(composer, true);
}

void iPadInfoView::mailComposeController(web::MailComposer* controller, web::MailComposeResult,
                                         const std::optional<foundation::Error>&)
{
    // Unhooked first, so the composer cannot report again to a panel that is about to go. Lowering
    // the flag and closing the panel do not depend on the parent still existing.
    m_composerDelegation.reset();
    setOtherModalShown(false);
    if (iPadTabViewController* screen = parent())
        screen->dismissViewController(true);
    buttonClosePressed();
}

void iPadInfoView::pressedOnSecondLabel(BicolorTextView* view)
{
    std::string url;
    // The null tests keep a missing view from matching an unconnected outlet. Any other line, such
    // as facilicatorView, leaves the address empty and opens nothing.
    if (view && view == developerView.get())
        url = InfoContact::agencySiteURL();
    else if (view && view == publisherView.get())
        url = InfoContact::operatorSiteURL();
    if (!url.empty())
        ui::Application::shared().openURL(url);
}
