/*
 * Queues saves by rising generation; append trims the queue at the front and since reads it from
 * the back, both under the mutex. Change sets are shared, so one already handed out survives its
 * removal here.
 */
#include "platform/store/ChangeLog.h"

#include <algorithm>

namespace store {

std::uint64_t ChangeLog::append(const void* author, ChangeSet changes)
{
    std::lock_guard lock(m_mutex);
    std::uint64_t generation = m_generation.load(std::memory_order_relaxed) + 1;
    m_keys += changes.size();
    m_entries.push_back({generation, author, std::make_shared<const ChangeSet>(std::move(changes))});
    // The newest entry stays even when it alone exceeds MaxKeys.
    while (m_keys > MaxKeys && m_entries.size() > 1) {
        m_keys -= m_entries.front().changes->size();
        m_entries.pop_front();
    }
    // Published under the lock, so a reader that sees the generation finds its entry.
    m_generation.store(generation, std::memory_order_release);
    return generation;
}

std::optional<ChangeLog::Since> ChangeLog::since(std::uint64_t seen, const void* author) const
{
    std::lock_guard lock(m_mutex);
    Since result;
    result.upTo = m_generation.load(std::memory_order_relaxed);
    if (seen >= result.upTo)
        return result;
    // Generations have no gaps: with entry 5 in front, seen = 4 can be served, but seen = 3
    // cannot, as entry 4 is gone.
    if (m_entries.empty() || m_entries.front().generation > seen + 1)
        return std::nullopt;
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend() && entry->generation > seen; ++entry)
        if (entry->author != author)
            result.changes.push_back(entry->changes);
    std::reverse(result.changes.begin(), result.changes.end());
    return result;
}

} // namespace store
