#pragma once
// What the phone home and the tablet flight screen need of the launch handler: the boarding-wait
// manager they restart whenever a refresh finds a tracked departure boarding. The application
// delegate implements it and the screens find it with dynamic_cast. Main thread only; the manager
// lives as long as its owner.

class FlightWaitAlertManager;

class FlightWaitOwner {
public:
    virtual ~FlightWaitOwner() = default;
    // The manager made at launch, or nullptr before it exists.
    virtual FlightWaitAlertManager* flightWaitManager() = 0;
};
