#pragma once
// The app's data folders (Documents, Library/Caches, Library/Application Support), all under one root:
// $QXA_DATA_DIR when set, else ~/.local/share/qxa. Thread-safe; every call reads the environment
// afresh and creates the folder when missing, so a test may point the root elsewhere at any time.

#include <filesystem>

namespace foundation {

class Paths {
public:
    static std::filesystem::path root();
    static std::filesystem::path documents();
    static std::filesystem::path caches();
    static std::filesystem::path applicationSupport();
    // Where the user defaults file lives.
    static std::filesystem::path preferences();
};

} // namespace foundation
