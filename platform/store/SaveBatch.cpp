#include "platform/store/SaveBatch.h"

#include "platform/store/Context.h"

#include <algorithm>
#include <utility>

namespace store {

bool SaveBatch::add(std::size_t records)
{
    if (m_lastCount > 0 && m_context) // the caller saved the last batch before counting on
        sizeFrom(m_context->lastSaveMilliseconds());
    m_count += records;
    if (m_count < m_size)
        return false;
    m_lastCount = m_count;
    m_count = 0;
    return true;
}

void SaveBatch::sizeFrom(double saveMilliseconds)
{
    const std::size_t saved = std::exchange(m_lastCount, 0);
    if (saved == 0)
        return;
    // At most doubled or halved at a time, so that one save slowed by something else does not
    // swing the next one far.
    double wanted = saveMilliseconds > 0 ? double(saved) * TargetMilliseconds / saveMilliseconds : double(MaxSize);
    wanted = std::clamp(wanted, double(m_size) / 2, double(m_size) * 2);
    m_size = std::clamp(std::size_t(wanted), MinSize, MaxSize);
}

} // namespace store
