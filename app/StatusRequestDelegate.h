#pragma once
// The receiver of a StatusRequest's outcome (the phone home screen, the tablet launch), called on
// the main thread. The request does not own its delegate: an owner that goes away first cancels
// its request.

#include "platform/foundation/Value.h"

#include <optional>
#include <vector>

class StatusRequest;

class StatusRequestDelegate {
public:
    virtual ~StatusRequestDelegate() = default;
    // The reply came: the messages in force or to come (maybe none), or nullopt when the reply
    // could not be used (status other than 200, unreadable body, no message list).
    virtual void statusRequest(StatusRequest* request, std::optional<std::vector<foundation::Dictionary>> list) = 0;
    // The connection failed or the service refused the login.
    virtual void loginFailedStatusRequest(StatusRequest* request) = 0;
};
