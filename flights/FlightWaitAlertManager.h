#pragma once
// Owns the boarding poller and restarts it on request: each resetWithDelay() stops the running
// poller at once and starts a fresh one after the delay. Made once at launch and kept for the life
// of the program; idle until the first resetWithDelay(). Main thread only.

#include "flights/FlightWaitAlertProtocol.h"
#include "flights/LoopRequest.h"
#include "platform/foundation/RunLoop.h"

#include <vector>

class FlightWaitAlertManager : public LoopRequestDelegate {
public:
    FlightWaitAlertManager(FlightWaitAlertProtocol* delegate, int andOffset);
    // Withdraws the scheduled starts and cancels the poller.
    ~FlightWaitAlertManager() override;
    FlightWaitAlertManager(const FlightWaitAlertManager&) = delete;
    FlightWaitAlertManager& operator=(const FlightWaitAlertManager&) = delete;

    // Cancels the current poller and starts a new one `seconds` later; starts scheduled before
    // stay in force, each replacing the poller of the one before.
    void resetWithDelay(int seconds);
    // Makes a boarding poller (its first cycle runs at once) the current one.
    void initBoarding();
    // Withdraws every scheduled start and cancels the current poller.
    void cancel();
    void skipAlerts() { mIsSkip = true; }
    void showAlerts() { mIsSkip = false; }

    FlightWaitAlertProtocol* delegate() const { return mDelegate; }
    int baseOffset() const { return mBaseOffset; }
    bool isSkip() const { return mIsSkip; }
    const LoopRequestRef& boardingRequest() const { return mBoardingRequest; }
    // A different poller cancels the one before; the same one changes nothing.
    void setBoardingRequest(LoopRequestRef request);

private:
    FlightWaitAlertProtocol* mDelegate;
    int mBaseOffset;
    bool mIsSkip = false;
    LoopRequestRef mBoardingRequest;
    std::vector<foundation::TimerRef> mScheduledBoardings;
};
