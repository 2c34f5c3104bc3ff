/*
 * Reads the current instant from Clock, so manual time applies too.
 */
#include "platform/foundation/Date.h"

#include "platform/foundation/Clock.h"

namespace foundation {

Date Date::now()
{
    return Clock::now();
}

} // namespace foundation
