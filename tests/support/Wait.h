#pragma once
// Waits for a condition, never for a time: each runs the main loop until what it names holds, and
// fails saying what did not come after a generous time-out of real time. On the manual clock, time
// moves on in small steps while the loop waits for nothing but its timers, so delayed calls, slides
// and fades end as they would; while a transfer or an operation is under way it stands still, so a
// slow reply does not bring the app's periodic timers round. Main thread only.

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace testsupport {

inline constexpr double WaitTimeout = 30; // real seconds

::testing::AssertionResult waitUntil(const std::function<bool()>& condition, std::string_view what,
                                     double timeout = WaitTimeout);
// Until the loop is idle (RunLoop::isIdle): no posted task, no due timer or short delayed call,
// no operation or transfer under way, no animation running.
::testing::AssertionResult waitUntilIdle(double timeout = WaitTimeout);

} // namespace testsupport
