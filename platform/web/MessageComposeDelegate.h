#pragma once
// Told when a text-message composer has finished, however it ended. Called on the main thread.

namespace web {

class MessageComposer;

enum class MessageComposeResult { Cancelled, Sent, Failed };

class MessageComposeDelegate {
public:
    virtual ~MessageComposeDelegate() = default;
    virtual void messageComposeViewController(MessageComposer* controller, MessageComposeResult didFinishWithResult) = 0;
};

} // namespace web
