#include "tests/support/RealClock.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace testsupport {

RealClock::RealClock()
{
    foundation::RunLoop::main().reset();
    foundation::Clock::useRealTime();
}

RealClock::~RealClock()
{
    // Timers left behind would fire in the next case.
    foundation::RunLoop::main().reset();
}

} // namespace testsupport
