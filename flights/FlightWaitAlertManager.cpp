/*
 * Starts a boarding poller after a delay, with at most one poller current: resetWithDelay queues a
 * timer, the timer calls initBoarding, and setBoardingRequest cancels the poller it replaces.
 */
#include "flights/FlightWaitAlertManager.h"

#include <algorithm>

FlightWaitAlertManager::FlightWaitAlertManager(FlightWaitAlertProtocol* delegate, int andOffset)
    : mDelegate(delegate)
    , mBaseOffset(andOffset)
{
}

FlightWaitAlertManager::~FlightWaitAlertManager()
{
    // The timers' callbacks hold a bare `this`, so they must be withdrawn before the members go.
    cancel();
}

void FlightWaitAlertManager::resetWithDelay(int seconds)
{
    if (mBoardingRequest)
        mBoardingRequest->cancel();
    mIsSkip = false;
    std::erase_if(mScheduledBoardings, [](const foundation::TimerRef& timer) { return !timer->isValid(); });
    mScheduledBoardings.push_back(foundation::dispatchAfter(seconds, [this] { initBoarding(); }));
}

void FlightWaitAlertManager::initBoarding()
{
    setBoardingRequest(LoopRequest::initWithDelegate(this, true));
}

void FlightWaitAlertManager::cancel()
{
    for (const auto& timer : mScheduledBoardings)
        timer->invalidate();
    mScheduledBoardings.clear();
    if (mBoardingRequest)
        mBoardingRequest->cancel();
}

void FlightWaitAlertManager::setBoardingRequest(LoopRequestRef request)
{
    // Without this test the same poller would be cancelled and kept.
    if (request == mBoardingRequest)
        return;
    if (mBoardingRequest)
        mBoardingRequest->cancel();
    mBoardingRequest = std::move(request);
}
