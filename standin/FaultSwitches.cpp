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
    for (auto key : {path, EveryPath}) {
        auto it = m_faults.find(key);
        if (it == m_faults.end())
            continue;
        const Fault& fault = it->second;
        result.serverError |= fault.serverError;
        result.delayMs = std::max(result.delayMs, fault.delayMs);
        result.malformedBody |= fault.malformedBody;
        result.truncatedBody |= fault.truncatedBody;
        result.refusedLogin |= fault.refusedLogin;
        result.offline |= fault.offline;
    }
    return result;
}

} // namespace standin
