#include "tests/support/ManualClock.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ProcessReset.h"

namespace testsupport {

ManualClock::ManualClock(foundation::Date start)
{
    foundation::RunLoop::main().reset();
    ProcessReset::run(ProcessReset::Trigger::MainThread);
    foundation::Clock::useManualTime(start);
}

ManualClock::~ManualClock()
{
    // Timers left behind would fire at manual instants under the real clock.
    foundation::RunLoop::main().reset();
    foundation::Clock::useRealTime();
}

void ManualClock::advance(double seconds)
{
    foundation::RunLoop::main().advance(seconds);
}

foundation::Date ManualClock::now() const
{
    return foundation::Clock::now();
}

} // namespace testsupport
