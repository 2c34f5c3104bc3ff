#pragma once
// What a duty-free service request tells its screen. Called on the main thread only; every call
// is optional (empty by default), and a delegate may destroy or cancel the request from inside any.

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

#include <optional>

class DutyFreeRequest;

class DutyFreeRequestDelegate {
public:
    virtual ~DutyFreeRequestDelegate() = default;
    // A reply with status 200: the parsed list or dictionary. A body of two characters ("[]", "{}")
    // gives an empty dictionary; a body that is not JSON gives a null Value, right after
    // wrongDutyFreeResponse with the parse error. Read it only through DutyFreeRecords.
    virtual void responseDutyFreeDidReceived(DutyFreeRequest* request, const foundation::Value& data) {}
    // The reply's status was not 200 (whatever followed); its body is not read.
    virtual void dutyFreeStoreNoData(DutyFreeRequest* request) {}
    // The connection failed (no error), or the body was not JSON (the parse error).
    virtual void wrongDutyFreeResponse(DutyFreeRequest* request, const std::optional<foundation::Error>& error) {}
};
