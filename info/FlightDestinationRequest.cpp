/*
 * Ties a load's lifetime to the caller's handle and turns its end into one delegate call. The
 * factory builds the request and its handle, the base class runs the load, and the finish step
 * reports either a failure text or the parsed destination. Once the delegate is cleared, the
 * finish step reports nothing.
 */
#include "info/FlightDestinationRequest.h"

#include "info/InfoReply.h"
#include "info/InfoServices.h"

FlightDestinationRequest::FlightDestinationRequest(std::string_view code)
    : BaseHTTPOperation(Get, InfoServices::destinationURL(code), Fields{}, InfoServices::agencyHeaderDictionary())
{
}

std::shared_ptr<FlightDestinationRequest> FlightDestinationRequest::requestWithIATACode(
    std::string_view code, FlightDestinationRequestDelegate* delegate)
{
    std::shared_ptr<FlightDestinationRequest> request(new FlightDestinationRequest(code));
    request->setDestinationDelegate(delegate);
    // The caller's handle counts on its own: a running load keeps the request itself alive, so
    // the caller letting go must be what silences it.
    std::shared_ptr<void> ownership(nullptr, [request](void*) {
        // The delegate goes first, so a cancel that ends in the finish step finds nobody to call.
        request->setDestinationDelegate(nullptr);
        request->cancel();
    });
    // This pointer leads to the request but shares the count of the ownership object. When its
    // last copy goes, the deleter above runs, even though the pointer it manages is null.
    return std::shared_ptr<FlightDestinationRequest>(ownership, request.get());
}

std::expected<std::optional<foundation::Dictionary>, std::string> FlightDestinationRequest::resultFromReply(
    std::string_view body)
{
    auto reply = InfoReply::flaggedObject(body, "ok");
    if (!reply)
        return std::unexpected(reply.error());
    // A body of {"ok": true, "destination": {}} gives an empty dictionary, which is still a
    // result; {"ok": false} or a destination that is a text gives nullopt.
    const foundation::Dictionary* destination = *reply ? (**reply)["destination"].dictionary() : nullptr;
    return destination ? std::optional(*destination) : std::nullopt;
}

void FlightDestinationRequest::loadingFinished()
{
    setLoadingFinished();
    FlightDestinationRequestDelegate* delegate = mDestinationDelegate;
    if (!delegate)
        return;
    if (error()) {
        delegate->operation(this, error()->localizedDescription);
        return;
    }
    // A reply without data is read as an empty body. The type of the argument then picks the
    // delegate's overload: a string for a failure, an optional for a result.
    auto result = resultFromReply(recievedData() ? InfoReply::text(*recievedData()) : std::string_view());
    if (!result)
        delegate->operation(this, result.error());
    else
        delegate->operation(this, *result);
}
