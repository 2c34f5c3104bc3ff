#pragma once
// The on-demand network test: can the internet be reached right now? No monitor runs and no
// change notice is posted; callers ask when they are about to load. Thread-safe.

namespace foundation {

class Reachability {
public:
    // True when some network interface is up (loopback counts: the stand-in services live there),
    // unless the process is forced offline by setForcedOffline(true) or the environment
    // variable QXA_OFFLINE=1.
    static bool isInternetReachable();

    // Tests and demo runs: pretend there is no network. URL loads then fail at once.
    static void setForcedOffline(bool offline);
    static bool isForcedOffline();
};

} // namespace foundation
