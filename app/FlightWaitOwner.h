#pragma once
// What the phone home screen needs of the launch handler: the boarding-wait manager it restarts
// whenever a refresh finds a tracked departure boarding. The application delegate implements it
// and the home finds it with dynamic_cast. Main thread only; the manager lives as long as its owner.

class FlightWaitAlertManager;

class FlightWaitOwner {
public:
    virtual ~FlightWaitOwner() = default;
    // The manager made at launch, or nullptr before it exists.
    virtual FlightWaitAlertManager* flightWaitManager() = 0;
};
