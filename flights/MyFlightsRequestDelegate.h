#pragma once
// The receiver of a MyFlightsRequest's outcome, called on the main thread. The request does not
// own its delegate: an owner that goes away first clears the request's delegate.

class MyFlightsRequest;

class MyFlightsRequestDelegate {
public:
    virtual ~MyFlightsRequestDelegate() = default;
    // The reply came: true once its flights are stored, false for an error status or an
    // unreadable reply.
    virtual void myFlightsRequest(MyFlightsRequest& request, bool responce) = 0;
    // The connection failed before a complete reply.
    virtual void loginFailedForMyFlightsRequest(MyFlightsRequest& request) = 0;
};
