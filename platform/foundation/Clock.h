#pragma once
// The one clock of the process. Every `now()`, timer and delayed call reads it, so tests can set
// the time (10:30, 23:00, the night of a daylight-saving change) and fast-forward it.
// Thread-safe. In manual mode time moves only through set() or RunLoop::advance().

#include "platform/foundation/Date.h"

namespace foundation {

class Clock {
public:
    static Date now();

    // Switches to manual time starting at the given instant (tests).
    static void useManualTime(Date start);
    // Back to the system's wall clock (the default).
    static void useRealTime();
    static bool isManual();

    // Manual mode only: jump to an instant without firing timers (RunLoop::advance fires them).
    static void set(Date instant);
};

} // namespace foundation
