#include "tests/support/RealClock.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ProcessReset.h"

namespace testsupport {

RealClock::RealClock()
{
    foundation::RunLoop::main().reset();
    ProcessReset::run(ProcessReset::Trigger::MainThread);
    foundation::Clock::useRealTime();
}

RealClock::~RealClock()
{
    // Timers left behind would fire in the next case.
    foundation::RunLoop::main().reset();
}

} // namespace testsupport
