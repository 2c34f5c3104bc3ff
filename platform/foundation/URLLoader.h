#pragma once
// Synchronous URL loading for worker threads (queued operations): sends one request and returns
// when the reply is complete or the load failed. Thread-safe; never call it on the main thread,
// which it would block for up to the request's time-out.

#include "platform/foundation/Error.h"
#include "platform/foundation/URLRequest.h"
#include "platform/foundation/URLResponse.h"
#include "platform/foundation/Value.h"

#include <functional>
#include <optional>

namespace foundation {

// A completed reply (any status: 404 and 500 replies are replies) has a response and its body;
// a failed load (offline, refused, timed out, login refused...) has only an error.
struct URLLoadResult {
    std::optional<URLResponse> response;
    Bytes body;
    std::optional<Error> error;
};

class URLLoader {
public:
    // `isCancelled`, when given, is asked at least once a second; a load it cancels fails with
    // URLErrorCode::Cancelled.
    static URLLoadResult sendSynchronousRequest(const URLRequest& request,
                                                const std::function<bool()>& isCancelled = {});
};

} // namespace foundation
