#pragma once
// What the tablet future-flight panel tells the screen that opened it: a flight was added, an
// alert is to be shown, or the panel is closing. Called on the main thread.

#include <string>

class iPadFutureFlightsView;
class iPadFutureFlightsViewController;

class iPadFutureFlightsDelegate {
public:
    virtual ~iPadFutureFlightsDelegate() = default;
    virtual void futureFlightAddedInView(iPadFutureFlightsView* view) = 0;
    virtual void futureFlightView(iPadFutureFlightsView* view, const std::string& alertWithTitle,
                                  const std::string& withMessage) = 0;
    // The controller is about to go; the opener lets go of it.
    virtual void futureFlightViewClosing(iPadFutureFlightsViewController* controller) = 0;
};
