#include "app/InfoViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/web/MailComposer.h"

namespace {

// The version this build is, for a bundle whose information dictionary does not name it.
constexpr const char* FallbackVersion = "2.3";
constexpr const char* AgencySiteKey = "AgencyWebSiteURL";
constexpr const char* OperatorSiteKey = "OperatorWebSiteURL";
constexpr double ContentMargin = 20;
// The companies named on the (hidden) credit lines.
constexpr const char* PublisherName = "QXA Airport";
constexpr const char* AgencyName = "Mirvel";

std::string userDefined(const char* key)
{
    return foundation::Bundle::main().infoDictionary()["UserDefined"][key].stringValue();
}

void fillCredit(BicolorTextView* view, const char* firstKey, std::string second)
{
    if (!view)
        return;
    view->setFirtsText(foundation::localizedString(firstKey));
    view->setSecondText(std::move(second));
    view->setHidden(true);
}

} // namespace

InfoViewController::InfoViewController(std::string nibName)
    : MenuItemViewController(std::move(nibName))
{
    registerInfoViewNib();
}

InfoViewController::~InfoViewController()
{
    for (const auto& credit : {publisherView, developerView, facilicatorView})
        if (credit)
            credit->setDelegate(nullptr);
}

std::string InfoViewController::agencySiteURL()
{
    return userDefined(AgencySiteKey);
}

std::string InfoViewController::operatorSiteURL()
{
    return userDefined(OperatorSiteKey);
}

std::string InfoViewController::mailSubject()
{
    std::string version = foundation::Bundle::main().infoDictionary()["CFBundleShortVersionString"].stringValue();
    if (version.empty())
        version = FallbackVersion;
    const ui::Device& device = ui::Device::currentDevice();
    return foundation::localizedString("info.feedback.mail.subject") + " v" + version + " " + device.model() + " iOS "
        + device.systemVersion();
}

void InfoViewController::viewDidLoad()
{
    // Each language may have its own logo.
    if (auto* logo = dynamic_cast<ui::ImageView*>(view()->viewWithTag(99)))
        logo->setImage(ui::Image::imageNamed(foundation::localizedString("home.logo")));
    MenuItemViewController::viewDidLoad();
    if (auto* title = dynamic_cast<ui::Label*>(view()->viewWithTag(1)))
        title->setText(foundation::localizedString("info.title"));
    infoLabel->setText(foundation::localizedString("info.text"));
    feedbackButton->setTitle(foundation::localizedString("info.button.1"));
    technicalSupportButton->setTitle(foundation::localizedString("info.button.2"));

    // The credit lines are filled and then kept hidden.
    fillCredit(publisherView.get(), "publisher.title", PublisherName);
    fillCredit(developerView.get(), "developer.title", AgencyName);
    fillCredit(facilicatorView.get(), "facilitator.title", AgencyName);
    layoutContent();
}

void InfoViewController::layoutContent()
{
    // The text takes the height it needs; the buttons follow it.
    const ui::Rect text = infoLabel->frame();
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
    composeMail(sender && sender == feedbackButton.get());
}

void InfoViewController::sendClick(ui::Control* sender)
{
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
    composer->setToRecipients(
        {foundation::localizedString(feedback ? "info.open.feedback.email" : "info.technical.support.email")});
    presentViewController(composer, true);
}
