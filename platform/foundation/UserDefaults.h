#pragma once
// The user's persistent settings: a dictionary kept in a property-list file in the app's data folder
// (Library/Preferences/qxa.plist). Changes live in memory until synchronize() writes the whole file in
// one step, so a crash leaves either the old or the new file. Thread-safe.

#include "platform/foundation/Value.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

class UserDefaults {
public:
    // The process's settings, read from the data folder on first use.
    static UserDefaults& standard();
    // Tests: the next standard() reads the settings from the data folder then in force (a new
    // temporary one), as a fresh process would; settings handed out earlier stay valid.
    static void resetStandardForTesting();

    // Settings kept in the given file. A file that cannot be read as a dictionary is moved aside
    // (to "<file>.broken", logged) and the settings start empty.
    explicit UserDefaults(std::filesystem::path file);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // Null when absent.
    Value objectForKey(std::string_view key) const;
    // Storing null removes the key. A value a property list cannot hold (a null inside, text XML
    // cannot carry) is refused and logged: it would make the file unreadable on the next launch.
    void setObject(std::string_view key, Value value);
    void removeObjectForKey(std::string_view key);
    // Writes the settings to the file when they changed since the last write; false when that failed.
    bool synchronize();

    std::int64_t integerForKey(std::string_view key) const { return objectForKey(key).integerValue(); }
    bool boolForKey(std::string_view key) const { return objectForKey(key).boolValue(); }
    // The text stored under the key; nullopt when absent or not a text.
    std::optional<std::string> stringForKey(std::string_view key) const;

    const std::filesystem::path& filePath() const { return m_file; }

private:
    void load();

    const std::filesystem::path m_file;
    mutable std::mutex m_mutex; // guards the values; never held while writing to disk
    std::mutex m_writeMutex;    // one write of the file at a time
    Value m_values;
    std::uint64_t m_generation = 0; // bumped by every change
    std::uint64_t m_writtenGeneration = 0;
};

} // namespace foundation
