/*
 * Keeps one Fault per exact path or starred prefix in a map behind m_mutex, so threads that set
 * and read it don't see a half-changed entry. Lookups merge all matching entries, so broad and
 * narrow switches add up instead of overriding each other.
 */
#include "standin/FaultSwitches.h"

#include <algorithm>

namespace standin {

void FaultSwitches::set(std::string path, Fault fault)
{
    std::lock_guard lock(m_mutex);
    if (fault.any())
        m_faults[std::move(path)] = fault;
    else
        m_faults.erase(path);
}

void FaultSwitches::clear(std::string_view path)
{
    std::lock_guard lock(m_mutex);
    if (auto it = m_faults.find(path); it != m_faults.end())
        m_faults.erase(it);
}

void FaultSwitches::clearAll()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

Fault FaultSwitches::forPath(std::string_view path) const
{
    std::lock_guard lock(m_mutex);
    Fault result;
    for (const auto& [key, fault] : m_faults) {
        const bool prefix = key.ends_with('*');
        // A bare "*" leaves an empty prefix, which every path starts with. With 200 ms on "/feed*"
        // and 500 ms on "/feed/a", the path "/feed/a" waits 500 ms.
        if (prefix ? !path.starts_with(std::string_view(key).substr(0, key.size() - 1)) : key != path)
            continue;
        result.serverError |= fault.serverError;
        result.delayMs = std::max(result.delayMs, fault.delayMs);
        result.malformedBody |= fault.malformedBody;
        result.truncatedBody |= fault.truncatedBody;
        result.refusedLogin |= fault.refusedLogin;
        result.offline |= fault.offline;
        result.errorObject |= fault.errorObject;
        result.oversizePicture |= fault.oversizePicture;
    }
    return result;
}

} // namespace standin
