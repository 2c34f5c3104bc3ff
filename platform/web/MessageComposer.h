#pragma once
// The text-message composer screens would present to share a text by SMS. This platform has no
// message service, so canSendText() is always false and screens never present it; the composer
// still takes its body, recipients and delegate as callers set them. Main thread only.

#include "platform/ui/NavigationController.h"
#include "platform/web/MessageComposeDelegate.h"

#include <string>
#include <vector>

namespace web {

class MessageComposer : public ui::NavigationController {
public:
    MessageComposer() = default;

    // Always false: no text messages can be sent from this platform.
    static bool canSendText() { return false; }

    const std::string& body() const { return m_body; }
    void setBody(std::string body) { m_body = std::move(body); }
    const std::vector<std::string>& recipients() const { return m_recipients; }
    void setRecipients(std::vector<std::string> recipients) { m_recipients = std::move(recipients); }

    // Not owned; whoever sets it clears it before going away.
    MessageComposeDelegate* messageComposeDelegate() const { return m_delegate; }
    void setMessageComposeDelegate(MessageComposeDelegate* delegate) { m_delegate = delegate; }

private:
    std::string m_body;
    std::vector<std::string> m_recipients;
    MessageComposeDelegate* m_delegate = nullptr;
};

} // namespace web
