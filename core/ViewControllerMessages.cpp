/*
 * Shows a mail or text-message composer over the screen, or stops early when the service is not
 * available. A composer gets its content and this object as delegate before it is presented; when
 * it finishes, the matching callback has the screen dismiss it without looking at the result or
 * error.
 */
#include "core/ViewControllerMessages.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/AlertView.h"
#include "platform/web/MailComposer.h"
#include "platform/web/MessageComposer.h"

void ViewControllerMessages::sendEmailwithSubject(const std::optional<std::string>& subject, const std::string& body)
{
    if (!web::MailComposer::canSendMail()) {
        auto alert = std::make_shared<ui::AlertView>("", foundation::localizedString("alert.no.email.client"), nullptr,
                                                     foundation::localizedString("ok"));
        alert->show();
        return;
    }
    auto composer = std::make_shared<web::MailComposer>();
    // Set first as the default, so an absent or empty `subject` still leaves the mail with one.
    composer->setSubject(foundation::localizedString("dutyfree.share.email.subject"));
    // Callers leave the subject empty; the mail then keeps the localized one.
    if (subject && !subject->empty())
        composer->setSubject(*subject);
    composer->setMessageBody(body, true);
    composer->setMailComposeDelegate(this);
    m_screen.presentViewController(composer, true);
}

void ViewControllerMessages::sendSMSText(const std::string& text)
{
    auto composer = std::make_shared<web::MessageComposer>();
    // Returns before anything is presented, without the alert that the mail path shows.
    if (!web::MessageComposer::canSendText())
        return;
    composer->setBody(text);
    composer->setRecipients({});
    composer->setMessageComposeDelegate(this);
    composer->navigationBar()->setOpaque(true);
    m_screen.presentViewController(composer, true);
}

void ViewControllerMessages::mailComposeController(web::MailComposer*, web::MailComposeResult,
                                                   const std::optional<foundation::Error>&)
{
    m_screen.dismissViewController(true);
}

void ViewControllerMessages::messageComposeViewController(web::MessageComposer*, web::MessageComposeResult)
{
    m_screen.dismissViewController(true);
}
