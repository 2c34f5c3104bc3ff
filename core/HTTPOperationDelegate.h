#pragma once
// The receiver of a plain BaseHTTPOperation's outcome. Called on the thread where the operation
// ran: a queue's worker thread for queued operations, the main thread for one started there.

#include "platform/foundation/Value.h"

#include <string>

class BaseHTTPOperation;

class HTTPOperationDelegate {
public:
    virtual ~HTTPOperationDelegate() = default;
    // The load failed: the failure's localized description.
    virtual void operation(BaseHTTPOperation* operation, const std::string& didFailWithError) {}
    // The load completed: a copy of the reply body.
    virtual void operation(BaseHTTPOperation* operation, const foundation::Bytes& successfullyFinishedWithResult) {}
};
