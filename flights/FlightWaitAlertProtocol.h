#pragma once
// The owner a FlightWaitAlertManager is made for (the launch handler). The manager keeps it but
// asks nothing of it yet.

class FlightWaitAlertProtocol {
public:
    virtual ~FlightWaitAlertProtocol() = default;
};
