#pragma once
// The receiver of a destination request's outcome, on the main thread; exactly one call per
// request that reports.

#include "platform/foundation/Value.h"

#include <optional>
#include <string>

class FlightDestinationRequest;

class FlightDestinationRequestDelegate {
public:
    virtual ~FlightDestinationRequestDelegate() = default;
    // The load failed or its reply was no JSON: the failure's description.
    virtual void operation(FlightDestinationRequest* request, const std::string& didFailWithError) {}
    // The reply's `destination`, or nullopt when the service had none.
    virtual void operation(FlightDestinationRequest* request,
                           const std::optional<foundation::Dictionary>& successfullyFinishedWithResult) {}
};
