/*
 * Fetches the display text for the waiting time and hands the outcome to a delegate. The factories
 * set the delegate before start(), and loadingFinished() later sorts the outcome into a failure
 * text or an optional result, told apart by the overload of operation(). The loop variant also
 * stores a shared pointer in the request, so its delegate lives until the report is made.
 */
#include "info/WaitingTimeRequest.h"

#include "info/InfoReply.h"
#include "info/InfoServices.h"
#include "platform/foundation/RunLoop.h"

WaitingTimeRequest::WaitingTimeRequest()
    : BaseHTTPOperation(Get, InfoServices::queueTimesURL())
{
    setCredential(InfoServices::queueCredential());
}

std::shared_ptr<WaitingTimeRequest> WaitingTimeRequest::requestWithDelegate(WaitingTimeRequestDelegate* delegate)
{
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<WaitingTimeRequest> request(new WaitingTimeRequest());
    request->setWaitingTimeDelegate(delegate);
    return request;
}

std::shared_ptr<WaitingTimeRequest> WaitingTimeRequest::sendRequestWithDelegate(WaitingTimeRequestDelegate* delegate)
{
    auto request = requestWithDelegate(delegate);
    request->start();
    return request;
}

void WaitingTimeRequest::runRequestInLoopWithDelegate(std::shared_ptr<WaitingTimeRequestDelegate> delegate)
{
    auto request = requestWithDelegate(delegate.get());
    request->mKeptDelegate = delegate;
    request->start();
    // Scheduled without waiting for the answer, so a failed or slow request does not stop the
    // loop.
    foundation::dispatchAfter(LoopInterval, [delegate] { runRequestInLoopWithDelegate(delegate); });
}

std::expected<std::optional<std::string>, std::string> WaitingTimeRequest::resultFromReply(std::string_view body)
{
    auto reply = InfoReply::flaggedObject(body, "available");
    if (!reply)
        return std::unexpected(reply.error());
    const std::string* text = *reply ? (**reply)["displayString"].string() : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

void WaitingTimeRequest::loadingFinished()
{
    setLoadingFinished();
    auto keptDelegate = std::move(mKeptDelegate); // released once the outcome is delivered
    WaitingTimeRequestDelegate* delegate = mWaitingTimeDelegate;
    // A failed load makes one call and ends here, without the nullopt that follows an unreadable
    // body.
    if (error()) {
        if (delegate)
            delegate->operation(this, error()->localizedDescription);
        return;
    }
    auto result = resultFromReply(recievedData() ? InfoReply::text(*recievedData()) : std::string_view());
    if (!delegate)
        return;
    // A body that is no JSON is a failure, and still ends in "no waiting time" for the display.
    if (!result)
        delegate->operation(this, result.error());
    delegate->operation(this, result.value_or(std::nullopt));
}
