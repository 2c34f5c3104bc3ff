#pragma once
// The detail pages of the tracked flights, one flight at a time, opened from the list's row or the
// home's tracked-flight box. This version keeps the flights and the page to start on under a titled
// screen with a way back. Main thread only; made with std::make_shared.

#include "core/MyFlight.h"
#include "core/PendingScreen.h"

#include <vector>

class MyFlightDetailContainer : public PendingScreen {
public:
    // The flights in the order given; `startIndex` is the page shown first.
    MyFlightDetailContainer(std::vector<MyFlightRef> flights, int startIndex);

    // Set by the opener; nothing here depends on it.
    void setPresentedFromHome(bool presentedFromHome) { mPresentedFromHome = presentedFromHome; }
    bool presentedFromHome() const { return mPresentedFromHome; }

    const std::vector<MyFlightRef>& myFlightsArray() const { return mMyFlightsArray; }
    int currentIndex() const { return mCurrentIndex; }

private:
    std::vector<MyFlightRef> mMyFlightsArray;
    int mCurrentIndex;
    bool mPresentedFromHome = false;
};
