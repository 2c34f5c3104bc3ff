#pragma once
// One request for the current waiting time at the security check, as a ready-made display text,
// from the operator's queue-time service; and an endless loop of them, one every 120 s. The
// service's login answers its own host's challenge only. Main thread: started there, it loads on
// the main run loop and reports there.

#include "core/BaseHTTPOperation.h"
#include "info/WaitingTimeRequestDelegate.h"

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class WaitingTimeRequest : public BaseHTTPOperation {
public:
    static constexpr double LoopInterval = 120;

    // A GET of the queue-time service, not yet started; the delegate is not owned.
    static std::shared_ptr<WaitingTimeRequest> requestWithDelegate(WaitingTimeRequestDelegate* delegate);
    // requestWithDelegate(), started at once.
    static std::shared_ptr<WaitingTimeRequest> sendRequestWithDelegate(WaitingTimeRequestDelegate* delegate);
    // A request now and another every 120 s for the life of the program; the loop keeps the
    // delegate alive and cannot be stopped. Each call starts a loop of its own.
    static void runRequestInLoopWithDelegate(std::shared_ptr<WaitingTimeRequestDelegate> delegate);

    // A reply body read: the `displayString` when `available` is true, else nullopt; the parser's
    // description when the body is not JSON. A top level other than an object, and keys of
    // another type than the service's, count as no waiting time.
    static std::expected<std::optional<std::string>, std::string> resultFromReply(std::string_view body);

    WaitingTimeRequestDelegate* waitingTimeDelegate() const { return mWaitingTimeDelegate; }
    void setWaitingTimeDelegate(WaitingTimeRequestDelegate* delegate) { mWaitingTimeDelegate = delegate; }

    void loadingFinished() override;

private:
    WaitingTimeRequest();

    WaitingTimeRequestDelegate* mWaitingTimeDelegate = nullptr;
    // A loop's delegate, held until the request has reported.
    std::shared_ptr<WaitingTimeRequestDelegate> mKeptDelegate;
};
