/*
 * Keeps entries in a list ordered by last use and finds them through a map from key to list
 * position. List, map and total cost must change together, so each public method holds the mutex
 * throughout, and the methods ending in Locked expect it to be held already. Storing an object or
 * changing a limit ends with an eviction pass.
 */
#include "platform/foundation/Cache.h"

namespace foundation {

std::shared_ptr<void> CacheStorage::object(std::string_view key)
{
    std::lock_guard lock(m_mutex);
    auto found = m_index.find(key);
    if (found == m_index.end())
        return nullptr;
    // Splicing relinks the node without copying it, so the iterator in the index stays valid.
    m_recency.splice(m_recency.begin(), m_recency, found->second);
    return found->second->object;
}

void CacheStorage::setObject(std::string key, std::shared_ptr<void> object, std::size_t cost)
{
    std::shared_ptr<void> replaced; // dies outside the lock
    std::lock_guard lock(m_mutex);
    if (auto found = m_index.find(key); found != m_index.end()) {
        replaced = std::move(found->second->object);
        // The old entry goes completely, cost included: replacing a cost of 3 by 5 in a total of
        // 10 gives 7, then 12.
        eraseLocked(found->second);
    }
    // Storing null therefore amounts to removing the key.
    if (!object)
        return;
    // The key is copied here because the index takes the original on the next line.
    m_recency.push_front(Entry{key, std::move(object), cost});
    m_index.emplace(std::move(key), m_recency.begin());
    m_totalCost += cost;
    evictLocked();
}

void CacheStorage::removeObject(std::string_view key)
{
    std::lock_guard lock(m_mutex);
    if (auto found = m_index.find(key); found != m_index.end())
        eraseLocked(found->second);
}

void CacheStorage::removeAllObjects()
{
    // Declared before the lock, so the dropped objects are destroyed after it is released.
    Recency dropped;
    std::lock_guard lock(m_mutex);
    dropped.swap(m_recency);
    m_index.clear();
    m_totalCost = 0;
}

std::size_t CacheStorage::countLimit() const
{
    std::lock_guard lock(m_mutex);
    return m_countLimit;
}

void CacheStorage::setCountLimit(std::size_t limit)
{
    std::lock_guard lock(m_mutex);
    m_countLimit = limit;
    evictLocked();
}

std::size_t CacheStorage::totalCostLimit() const
{
    std::lock_guard lock(m_mutex);
    return m_totalCostLimit;
}

void CacheStorage::setTotalCostLimit(std::size_t limit)
{
    std::lock_guard lock(m_mutex);
    m_totalCostLimit = limit;
    evictLocked();
}

std::size_t CacheStorage::count() const
{
    std::lock_guard lock(m_mutex);
    return m_index.size();
}

std::size_t CacheStorage::totalCost() const
{
    std::lock_guard lock(m_mutex);
    return m_totalCost;
}

// The least recently used entries go first; an entry whose cost alone passes the limit goes too.
void CacheStorage::evictLocked()
{
    // With a cost limit of 10 and costs 4 (oldest) and 5, adding 3 makes 12; dropping the 4 leaves
    // 8. Adding 12 instead drops the 4, the 5 and at last the new entry itself.
    auto overLimit = [this] {
        return (m_countLimit > 0 && m_index.size() > m_countLimit)
               || (m_totalCostLimit > 0 && m_totalCost > m_totalCostLimit);
    };
    while (!m_recency.empty() && overLimit())
        eraseLocked(std::prev(m_recency.end()));
}

void CacheStorage::eraseLocked(Recency::iterator entry)
{
    m_totalCost -= entry->cost;
    // The key lives in the list node, so the node must be erased last.
    m_index.erase(entry->key);
    m_recency.erase(entry);
}

} // namespace foundation
