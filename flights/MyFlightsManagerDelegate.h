#pragma once
// The receiver of a MyFlightsManager's reports, called on the main thread: once per finished
// request of a refresh pass, or once with no request when the pass had nothing to ask for.

class MyFlightsManager;
class MyFlightsRequest;

class MyFlightsManagerDelegate {
public:
    virtual ~MyFlightsManagerDelegate() = default;
    // `withMyFlightRequest` is nullptr for the report of a pass that requested nothing.
    virtual void myFlightsManager(MyFlightsManager& manager, MyFlightsRequest* withMyFlightRequest, bool responce) = 0;
};
