#pragma once
// What the tablet tracked-flight list tells the screen that presented it: a flight was removed.
// Called on the main thread.

#include <optional>
#include <string>

class iPadMyFlightsListDelegate {
public:
    virtual ~iPadMyFlightsListDelegate() = default;
    // The removed flight's uniqueID; nullopt when it had none.
    virtual void myFlightDeleted(const std::optional<std::string>& uniqueID) = 0;
};
