#pragma once
// Test guard: a fresh temporary folder used as the app data root (QXA_DATA_DIR) for the guard's
// lifetime; the folder and all in it are removed and the previous setting restored afterwards.
// Work an earlier case left on the operation queues ends first; what was made from the data folder
// before (the settings, the store) is made again in it on its next use.
// Create it before anything reads QXA_DATA_DIR; not for concurrent use.

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

class TempAppDir {
public:
    TempAppDir();
    ~TempAppDir();
    TempAppDir(const TempAppDir&) = delete;
    TempAppDir& operator=(const TempAppDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::optional<std::string> m_previous;
};

} // namespace testsupport
