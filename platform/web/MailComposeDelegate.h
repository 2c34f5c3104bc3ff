#pragma once
// Told when a mail composer has finished, however it ended. Called on the main thread.

#include "platform/foundation/Error.h"

#include <optional>

namespace web {

class MailComposer;

enum class MailComposeResult { Cancelled, Saved, Sent, Failed };

class MailComposeDelegate {
public:
    virtual ~MailComposeDelegate() = default;
    virtual void mailComposeController(MailComposer* controller, MailComposeResult didFinishWithResult,
                                       const std::optional<foundation::Error>& error) = 0;
};

} // namespace web
