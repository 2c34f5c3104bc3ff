#pragma once
// Sharing a text by e-mail or text message from any screen: the screen presents the composer over
// itself, is its delegate, and dismisses it when it finishes, whatever the result. A screen takes
// these by deriving from this class next to its view controller base. Main thread only.

#include "platform/ui/ViewController.h"
#include "platform/web/MailComposeDelegate.h"
#include "platform/web/MessageComposeDelegate.h"

#include <optional>
#include <string>

class ViewControllerMessages : public web::MailComposeDelegate, public web::MessageComposeDelegate {
public:
    // The screen that presents the composers; it owns this part of itself.
    explicit ViewControllerMessages(ui::ViewController& screen) : m_screen(screen) {}

    // Without a mail account, an alert with "alert.no.email.client" and no composer. Otherwise a
    // mail composer with the subject (the localized share subject when none is given) and the HTML
    // body, no recipients, presented animated.
    void sendEmailwithSubject(const std::optional<std::string>& subject, const std::string& body);
    // Without a text-message service (always, on this platform), nothing at all.
    void sendSMSText(const std::string& text);

    void mailComposeController(web::MailComposer* controller, web::MailComposeResult didFinishWithResult,
                               const std::optional<foundation::Error>& error) override;
    void messageComposeViewController(web::MessageComposer* controller,
                                      web::MessageComposeResult didFinishWithResult) override;

private:
    ui::ViewController& m_screen;
};
