#pragma once
// One request for a destination's pictures and names from the agency back-end's destination
// service, by airport value (sent as it is, one path segment). The caller keeps the returned
// handle, starts it on the main thread and is its delegate; letting go of the handle cancels the
// request and clears its delegate, so a late reply reaches nobody. Main thread only.

#include "core/BaseHTTPOperation.h"
#include "info/FlightDestinationRequestDelegate.h"

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class FlightDestinationRequest : public BaseHTTPOperation {
public:
    // A GET for the code with the agency's Authorization header, not yet started.
    static std::shared_ptr<FlightDestinationRequest> requestWithIATACode(std::string_view code,
                                                                         FlightDestinationRequestDelegate* delegate);

    // A reply body read: its `destination` when the body is an object whose `ok` is true and the
    // destination is an object, else nullopt; the parser's description when the body is no JSON.
    static std::expected<std::optional<foundation::Dictionary>, std::string> resultFromReply(std::string_view body);

    FlightDestinationRequestDelegate* destinationDelegate() const { return mDestinationDelegate; }
    void setDestinationDelegate(FlightDestinationRequestDelegate* delegate) { mDestinationDelegate = delegate; }

    void loadingFinished() override;

private:
    explicit FlightDestinationRequest(std::string_view code);

    FlightDestinationRequestDelegate* mDestinationDelegate = nullptr;
};
