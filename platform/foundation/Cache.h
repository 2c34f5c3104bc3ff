#pragma once
// A memory cache of shared objects by text key, as the platform's cache: it may drop any entry at
// any time, and drops the least recently used ones first once its count or total cost limit is
// passed. Callers keep what they must not lose elsewhere. Thread-safe; an object handed out stays
// alive with its holder even when the cache drops it.

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace foundation {

// The untyped store behind Cache<T>.
class CacheStorage {
public:
    std::shared_ptr<void> object(std::string_view key);
    void setObject(std::string key, std::shared_ptr<void> object, std::size_t cost);
    void removeObject(std::string_view key);
    void removeAllObjects();

    std::size_t countLimit() const;
    void setCountLimit(std::size_t limit);
    std::size_t totalCostLimit() const;
    void setTotalCostLimit(std::size_t limit);
    std::size_t count() const;
    std::size_t totalCost() const;

private:
    struct Entry {
        std::string key;
        std::shared_ptr<void> object;
        std::size_t cost;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    using Recency = std::list<Entry>; // most recently used first

    void evictLocked();
    void eraseLocked(Recency::iterator entry);

    mutable std::mutex m_mutex;
    Recency m_recency;
    std::unordered_map<std::string, Recency::iterator, KeyHash, std::equal_to<>> m_index;
    std::size_t m_countLimit = 0;
    std::size_t m_totalCostLimit = 0;
    std::size_t m_totalCost = 0;
};

template<class T>
class Cache {
public:
    // nullptr when the cache holds nothing under the key (or has dropped it).
    std::shared_ptr<T> object(std::string_view key) { return std::static_pointer_cast<T>(m_storage.object(key)); }
    // Replaces any entry of the key. `cost` counts towards the total cost limit (bytes, say).
    void setObject(std::string key, std::shared_ptr<T> object, std::size_t cost = 0)
    {
        m_storage.setObject(std::move(key), std::move(object), cost);
    }
    void removeObject(std::string_view key) { m_storage.removeObject(key); }
    void removeAllObjects() { m_storage.removeAllObjects(); }

    // 0 means no limit (the default for both).
    std::size_t countLimit() const { return m_storage.countLimit(); }
    void setCountLimit(std::size_t limit) { m_storage.setCountLimit(limit); }
    std::size_t totalCostLimit() const { return m_storage.totalCostLimit(); }
    void setTotalCostLimit(std::size_t limit) { m_storage.setTotalCostLimit(limit); }

    std::size_t count() const { return m_storage.count(); }
    std::size_t totalCost() const { return m_storage.totalCost(); }

private:
    CacheStorage m_storage;
};

} // namespace foundation
