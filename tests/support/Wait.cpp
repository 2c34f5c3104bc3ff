/*
 * Both public waits share one local runUntil, which on the real clock simply hands the condition
 * and the time-out to the main loop. On the manual clock it alternates short real turns of the
 * loop with small steps of manual time, so timers can come due while the time-out still counts
 * real seconds.
 */
#include "tests/support/Wait.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkInProgress.h"

#include <chrono>
#include <string>

namespace testsupport {

namespace {

constexpr double ManualStep = 0.1; // manual seconds a turn moves the clock on
constexpr double TurnWait = 0.005; // real seconds a turn waits for other threads

bool runUntil(const std::function<bool()>& done, double timeout)
{
    auto& loop = foundation::RunLoop::main();
    if (!foundation::Clock::isManual())
        return loop.runUntil(done, timeout);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (!loop.runUntil(done, TurnWait)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // A step is taken only when no work is described as under way. A delayed call 1 s ahead
        // then needs about ten steps of 0.1, some 50 ms of real time.
        if (foundation::WorkInProgress::describe().empty())
            loop.advance(ManualStep);
    }
    return true;
}

} // namespace

::testing::AssertionResult waitUntil(const std::function<bool()>& condition, std::string_view what, double timeout)
{
    if (runUntil(condition, timeout))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::string(what) << " did not come within " << timeout << " s";
}

::testing::AssertionResult waitUntilIdle(double timeout)
{
    auto& loop = foundation::RunLoop::main();
    if (runUntil([&loop] { return loop.isIdle(); }, timeout))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the app was not idle after " << timeout << " s: still " << loop.busyWith();
}

} // namespace testsupport
