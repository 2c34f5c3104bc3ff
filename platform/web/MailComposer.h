#pragma once
// The mail composer screens present to share a text by e-mail. This platform has no composer of
// its own: once the composer has appeared it hands the message, as a mailto: URL, to the desktop's
// mail handler (xdg-email), which opens the user's mail program with it, and then tells its delegate
// the mail was sent (or failed, when the handler could not be started). An HTML body goes over as
// its text, since mailto: carries plain text only. Main thread only.

#include "platform/foundation/Error.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/MailComposeDelegate.h"

#include <expected>
#include <string>
#include <vector>

namespace web {

inline constexpr const char* MailComposerErrorDomain = "MailComposerErrorDomain";

class MailComposer : public ui::NavigationController {
public:
    MailComposer();

    // Whether a mail handler is installed: "xdg-email" on the PATH, looked up at each call.
    static bool canSendMail();

    const std::string& subject() const { return m_subject; }
    void setSubject(std::string subject) { m_subject = std::move(subject); }
    const std::vector<std::string>& toRecipients() const { return m_toRecipients; }
    void setToRecipients(std::vector<std::string> recipients) { m_toRecipients = std::move(recipients); }
    const std::string& messageBody() const { return m_body; }
    bool isBodyHTML() const { return m_bodyIsHTML; }
    void setMessageBody(std::string body, bool isHTML);

    // Not owned; whoever sets it clears it before going away.
    MailComposeDelegate* mailComposeDelegate() const { return m_delegate; }
    void setMailComposeDelegate(MailComposeDelegate* delegate) { m_delegate = delegate; }

    // The message as the mail handler gets it: recipients, subject and the body's text, escaped.
    std::string mailtoURL() const;

    // Hands the message over the first time the composer has appeared.
    void viewDidAppear(bool animated) override;

    // Every mailto: URL handed to the mail handler in this process, in order.
    static const std::vector<std::string>& handedOffURLs();

private:
    std::expected<void, foundation::Error> handOff();

    std::string m_subject;
    std::vector<std::string> m_toRecipients;
    std::string m_body;
    bool m_bodyIsHTML = false;
    MailComposeDelegate* m_delegate = nullptr;
    bool m_handedOff = false;
};

} // namespace web
