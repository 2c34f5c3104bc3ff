#pragma once
// What a travel-service request tells its owner. Called on the main thread only; every call is
// optional (empty by default), and a delegate may destroy, replace or cancel the request from
// inside any of them (the request keeps itself alive until its handling has returned).

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

#include <optional>

class TrafficRequest;

class TrafficRequestDelegate {
public:
    virtual ~TrafficRequestDelegate() = default;
    // A reply with status 200: the parsed object or list; a body of exactly "[]" or "{}" gives an
    // empty dictionary. A body that is not JSON never comes here (see wrongTrafficResponse).
    virtual void responseTrafficDidReceived(TrafficRequest* request, const foundation::Value& data) {}
    // A travel-proposal reply whose status was not 200.
    virtual void trafficNoData(TrafficRequest* request) {}
    // The connection failed or could not start (no error), a stop-search or deviation reply was
    // not 200 (no error), or the body was not JSON (the reader's error, code not 0).
    virtual void wrongTrafficResponse(TrafficRequest* request, const std::optional<foundation::Error>& error) {}
};
