#pragma once
// Test guard: the real clock for the guard's lifetime, with the main run loop emptied when it
// starts and when it ends, and at the start what waited on it dropped too (as ManualClock). For
// races between replies, animations and completions, which a manual clock would put in the order
// the test author expects. Main thread only.

namespace testsupport {

class RealClock {
public:
    RealClock();
    ~RealClock();
    RealClock(const RealClock&) = delete;
    RealClock& operator=(const RealClock&) = delete;
};

} // namespace testsupport
