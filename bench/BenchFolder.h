#pragma once
// A benchmark program's own temporary folder, named after the bench and the process and removed
// when the program ends, so runs side by side never share a store and none is left behind.
// Call from the main thread before the timed steps.

#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace bench {

inline std::filesystem::path temporaryFolder(const std::string& name)
{
    struct Folders {
        std::vector<std::filesystem::path> paths;
        ~Folders()
        {
            std::error_code ignored;
            for (const auto& path : paths)
                std::filesystem::remove_all(path, ignored);
        }
    };
    static Folders folders;
    auto path = std::filesystem::temp_directory_path() / ("qxa-" + name + "-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    if (std::find(folders.paths.begin(), folders.paths.end(), path) == folders.paths.end())
        folders.paths.push_back(path);
    return path;
}

// The app's data folder (QXA_DATA_DIR) in a fresh temporary folder, and the main run loop made.
inline std::filesystem::path useDataFolder(const std::string& name)
{
    auto folder = temporaryFolder(name);
    setenv("QXA_DATA_DIR", folder.c_str(), 1);
    foundation::RunLoop::main();
    return folder;
}

} // namespace bench
