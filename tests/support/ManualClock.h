#pragma once
// Test guard: manual time from a given instant for the guard's lifetime, with the main run loop
// emptied when it starts and when it ends, and at the start what waited on it dropped too (the
// ProcessReset MainThread resets: alerts up, requests under way). Main thread only.

#include "platform/foundation/Date.h"

namespace testsupport {

class ManualClock {
public:
    explicit ManualClock(foundation::Date start);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // Moves time forward, firing the main run loop's timers on the way.
    void advance(double seconds);
    foundation::Date now() const;
};

} // namespace testsupport
