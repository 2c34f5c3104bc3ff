#pragma once
// The receiver of a queue-time request's outcome, on the thread where the request ran (the main
// thread for every caller).

#include <optional>
#include <string>

class WaitingTimeRequest;

class WaitingTimeRequestDelegate {
public:
    virtual ~WaitingTimeRequestDelegate() = default;
    // The load or the reading of its reply failed: the failure's description.
    virtual void operation(WaitingTimeRequest* request, const std::string& didFailWithError) {}
    // The text to show, or nullopt when no waiting time is known.
    virtual void operation(WaitingTimeRequest* request, const std::optional<std::string>& successfullyFinishedWithResult) {}
};
