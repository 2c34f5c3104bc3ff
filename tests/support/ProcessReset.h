#pragma once
// The process-wide state above the platform that the test guards hand over fresh, so each case
// sees what a process of its own would: the parts that keep such state (the store, the
// configuration cache, the alerts up, the requests under way) register how to reset it, and the
// guards run the resets when they change what that state was made from. Main thread only;
// registration before main().

#include <functional>

namespace testsupport {

class ProcessReset {
public:
    enum class Trigger {
        DataFolder,    // a new temporary data folder (QXA_DATA_DIR)
        Configuration, // the configuration read again (a stand-in's address)
        MainThread,    // the main run loop emptied by a clock guard: what waited on it is void
    };

    static void add(Trigger trigger, std::function<void()> reset);
    static void run(Trigger trigger);
};

} // namespace testsupport
