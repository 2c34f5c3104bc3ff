#pragma once
// Holds objects whose work outlives every other owner: a load under way that reports to no one
// who keeps it. The holder is process-wide and never freed, so what it still holds when the
// process ends is reachable, not lost. Any thread.

#include <memory>

namespace foundation {

class KeepAlive {
public:
    KeepAlive() = delete;

    // Holds `object` under `key` (usually the object's own `this`) until release(key); holding a
    // key again replaces its object.
    static void hold(const void* key, std::shared_ptr<void> object);
    // Ends the hold and hands the reference back, so the caller decides when the object may go
    // (null when nothing was held under `key`).
    static std::shared_ptr<void> release(const void* key);
};

} // namespace foundation
