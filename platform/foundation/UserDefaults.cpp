/*
 * Holds the settings as one dictionary Value, loaded by the constructor and changed in memory.
 * Each real change raises a generation number, and synchronize() compares it with the generation
 * last written to decide whether the disk needs touching. Where both locks are needed, the write
 * lock is taken before the values lock; keep that order.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResettableInstance.h"

#include <system_error>
#include <utility>

namespace foundation {

namespace {

constinit ResettableInstance<UserDefaults> g_standard;

} // namespace

UserDefaults& UserDefaults::standard()
{
    return g_standard.get([] { return new UserDefaults(Paths::preferences() / "qxa.plist"); });
}

void UserDefaults::resetStandardForTesting()
{
    g_standard.resetForTesting();
}

UserDefaults::UserDefaults(std::filesystem::path file)
    : m_file(std::move(file))
    , m_values(Dictionary())
{
    load();
}

void UserDefaults::load()
{
    std::error_code error;
    // No file, as on a first start, leaves the empty dictionary from the constructor and logs
    // nothing.
    if (!std::filesystem::exists(m_file, error))
        return;
    auto values = PropertyList::readFile(m_file);
    if (values && values->isDictionary()) {
        m_values = std::move(*values);
        return;
    }
    // Keep the broken file for a person to look at instead of overwriting it with the next write.
    std::filesystem::path aside = m_file;
    aside += ".broken";
    std::filesystem::rename(m_file, aside, error);
    logError("UserDefaults::load", m_file.string() + " is unreadable ("
                                       + (values ? std::string("not a dictionary") : values.error().localizedDescription)
                                       + "), moved to " + aside.filename().string() + "; starting empty");
}

Value UserDefaults::objectForKey(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    // The lookup yields a reference into the dictionary, so the copy has to be made while the lock
    // is held.
    return m_values[key];
}

void UserDefaults::setObject(std::string_view key, Value value)
{
    if (value.isNull()) {
        removeObjectForKey(key);
        return;
    }
    // Serialized as a trial, wrapped in a dictionary as it will be in the file, so the key is
    // checked along with the value. The result is thrown away, and this runs before the lock is
    // taken.
    if (auto written = PropertyList::serialize(Value(Dictionary{{std::string(key), value}})); !written) {
        logError("UserDefaults::setObject", "refused the value for " + std::string(key) + ": "
                                                + written.error().localizedDescription);
        return;
    }
    std::lock_guard lock(m_mutex);
    // The value held already: nothing for synchronize() to write.
    if (std::as_const(m_values)[key] == value)
        return;
    m_values.mutableDictionary().insert_or_assign(std::string(key), std::move(value));
    ++m_generation;
}

void UserDefaults::removeObjectForKey(std::string_view key)
{
    std::lock_guard lock(m_mutex);
    Dictionary& values = m_values.mutableDictionary();
    // Removing an absent key leaves the generation alone, so it causes no write.
    if (const auto found = values.find(key); found != values.end()) {
        values.erase(found);
        ++m_generation;
    }
}

bool UserDefaults::synchronize()
{
    // Held through the whole write, so a slow write of an older snapshot cannot land on top of a
    // newer one.
    std::lock_guard writing(m_writeMutex);
    Value snapshot;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_generation == m_writtenGeneration)
            return true;
        snapshot = m_values; // shares the dictionary; later changes copy it first
        generation = m_generation;
    }
    std::error_code error;
    // The error is not looked at here: without the folder, the write below fails and is reported
    // there.
    std::filesystem::create_directories(m_file.parent_path(), error);
    if (auto written = PropertyList::writeFile(snapshot, m_file); !written) {
        logError("UserDefaults::synchronize", written.error().localizedDescription);
        // The written generation stays as it was, so the next call tries again.
        return false;
    }
    std::lock_guard lock(m_mutex);
    // Records the snapshot's generation, not the current one. If the snapshot was taken at 5 and a
    // setter made it 6 during the write, 5 is stored here and the next synchronize() still sees a
    // change to write.
    m_writtenGeneration = generation;
    return true;
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    if (const std::string* text = m_values[key].string())
        return *text;
    return std::nullopt;
}

} // namespace foundation
