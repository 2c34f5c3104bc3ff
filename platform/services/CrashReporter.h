#pragma once
// The local crash-report kit: once started, a fatal signal (segmentation fault, bus error, abort,
// illegal instruction, arithmetic error) writes a short report into Library/Caches/CrashReports
// under the data root, and the process then ends as it would have without the kit. Reports stay
// for the next run to find; nothing is sent anywhere. Start once, on the main thread; the signal
// handler itself uses only async-signal-safe calls.

#include <filesystem>
#include <string_view>
#include <vector>

namespace services {

class CrashReporter {
public:
    // Installs the handlers. The project key selects the reporting project and is never written
    // out. False (and no handler) without a key or when the reports folder cannot be made.
    static bool startWithKey(std::string_view projectKey);
    static bool isStarted();

    static std::filesystem::path reportsFolder();
    // Reports left by earlier runs, oldest first.
    static std::vector<std::filesystem::path> pendingReports();
};

} // namespace services
