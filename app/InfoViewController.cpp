/*
 * Drives the about screen: it fills the loaded views with localized texts, stacks them by the
 * height the text needs, and turns taps into a mail or a web page. Button taps arrive in
 * sendClick() or feedbackClick() and end in composeMail() or openSite(). Addresses and the mail
 * subject come from InfoContact. The outlets must be connected before viewDidLoad() runs, since it
 * uses them unchecked.
 */
#include "app/InfoViewController.h"

#include "info/InfoContact.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/web/MailComposer.h"

namespace {

constexpr double ContentMargin = 20;

} // namespace

InfoViewController::InfoViewController(std::string nibName)
    : MenuItemViewController(std::move(nibName))
{
    // The builder must be known before the interface file is loaded; a second screen may call this
    // again, as a name already registered is left alone.
    registerInfoViewNib();
}

std::string InfoViewController::agencySiteURL()
{
    return InfoContact::agencySiteURL();
}

std::string InfoViewController::operatorSiteURL()
{
    return InfoContact::operatorSiteURL();
}

std::string InfoViewController::mailSubject()
{
    return InfoContact::mailSubject();
}

void InfoViewController::viewDidLoad()
{
    // Each language may have its own logo.
    if (auto* logo = dynamic_cast<ui::ImageView*>(view()->viewWithTag(99)))
        logo->setImage(ui::Image::imageNamed(foundation::localizedString("home.logo")));
    MenuItemViewController::viewDidLoad();
    // The title is found by the tag the interface file gives it; if no label has tag 1, the step
    // is skipped.
    if (auto* title = dynamic_cast<ui::Label*>(view()->viewWithTag(1)))
        title->setText(foundation::localizedString("info.title"));
    infoLabel->setText(foundation::localizedString("info.text"));
    feedbackButton->setTitle(foundation::localizedString("info.button.1"));
    technicalSupportButton->setTitle(foundation::localizedString("info.button.2"));

    // The credit lines are filled and then kept hidden.
    InfoContact::fillHiddenCredits(publisherView.get(), developerView.get(), facilicatorView.get());
    // Comes last because the measuring needs the text set above.
    layoutContent();
}

void InfoViewController::layoutContent()
{
    // The text takes the height it needs; the buttons follow it.
    const ui::Rect text = infoLabel->frame();
    // The width is fixed and the height nearly open, so the label reports its wrapped height. With
    // the text at y 132 and a fitted height of 260, the buttons go to 132 + 260 + 20 = 412; a
    // group 190 high ends at 602, giving a content height of 622.
    const ui::Size fitted = infoLabel->sizeThatFits({text.width(), 10000});
    infoLabel->setFrame({text.x(), text.y(), text.width(), fitted.height});
    const ui::Rect buttons = buttonsView->frame();
    buttonsView->setFrame({buttons.x(), text.y() + fitted.height + ContentMargin, buttons.width(), buttons.height()});
    const ui::Rect bounds = scrollView->bounds();
    scrollView->setContentSize({bounds.width(), buttonsView->frame().maxY() + ContentMargin});
}

void InfoViewController::viewDidAppear(bool animated)
{
    MenuItemViewController::viewDidAppear(animated);
    services::Analytics::logEvent("INFO_SCREEN_OPENED");
}

void InfoViewController::feedbackClick(ui::Control* sender)
{
    // Compares the sender itself, not its tag. The null test keeps a missing sender from matching
    // an unconnected outlet, so null means the support mail.
    composeMail(sender && sender == feedbackButton.get());
}

void InfoViewController::sendClick(ui::Control* sender)
{
    // A null sender counts as tag 0, which matches no case and does nothing.
    switch (sender ? sender->tag() : 0) {
    case FeedbackTag:
        composeMail(true);
        break;
    case SupportTag:
        composeMail(false);
        break;
    case AgencySiteTag:
        openSite(agencySiteURL());
        break;
    default:
        break;
    }
}

void InfoViewController::pressedOnSecondLabel(BicolorTextView* view)
{
    if (view && view == developerView.get())
        openSite(agencySiteURL());
    else if (view && view == publisherView.get())
        openSite(operatorSiteURL());
}

void InfoViewController::openSite(const std::string& url)
{
    if (!url.empty())
        ui::Application::shared().openURL(url);
}

void InfoViewController::composeMail(bool feedback)
{
    if (!web::MailComposer::canSendMail()) {
        showAlert(foundation::localizedString("alert.title.error"), false,
                  foundation::localizedString("alert.no.email.client"), 0, foundation::localizedString("OK"),
                  std::nullopt);
        return;
    }
    auto composer = std::make_shared<web::MailComposer>();
    composer->setMailComposeDelegate(this);
    composer->setSubject(mailSubject());
    // Only the recipient depends on the kind of mail; the subject is the same for both.
    composer->setToRecipients({InfoContact::mailRecipient(feedback)});
    presentViewController(composer, true);
}
