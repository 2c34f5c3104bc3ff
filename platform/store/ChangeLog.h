#pragma once
// The store's record of its saves, so that every context learns what the others wrote: each save
// appends what it changed, by record, under a rising generation, and a context reads the entries
// written by others since the generation it last saw. Thread-safe. The oldest entries go once the
// log holds more than MaxKeys records; a context that fell behind them learns nothing from the
// log and checks every record it holds instead.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace store {

struct RecordKey {
    std::size_t entity = 0;
    std::int64_t row = 0;
};

struct RelationKey {
    std::size_t entity = 0;
    std::int64_t row = 0;
    std::size_t relationship = 0;
};

// What one context's save wrote: records whose attributes changed, records deleted, and the
// relationships whose links changed, on both sides. `unforeseen` are the partners a to-one link
// lost in the file that the saving context did not know of.
struct ChangeSet {
    std::vector<RecordKey> updated;
    std::vector<RecordKey> deleted;
    std::vector<RelationKey> relations;
    std::vector<RelationKey> unforeseen;

    std::size_t size() const { return updated.size() + deleted.size() + relations.size(); }
    bool empty() const { return size() == 0; }
};

class ChangeLog {
public:
    static constexpr std::size_t MaxKeys = std::size_t(1) << 16;

    // The generation of the latest save.
    std::uint64_t generation() const { return m_generation.load(std::memory_order_acquire); }
    // A save by `author` (any context's address); returns its generation.
    std::uint64_t append(const void* author, ChangeSet changes);

    struct Since {
        std::vector<std::shared_ptr<const ChangeSet>> changes; // oldest first
        std::uint64_t upTo = 0;                                 // the generation they reach
    };
    // The saves of other authors after generation `seen`; nullopt when the log no longer holds
    // all of them.
    std::optional<Since> since(std::uint64_t seen, const void* author) const;

private:
    struct Entry {
        std::uint64_t generation;
        const void* author;
        std::shared_ptr<const ChangeSet> changes;
    };

    mutable std::mutex m_mutex;
    std::deque<Entry> m_entries;
    std::size_t m_keys = 0;
    std::atomic<std::uint64_t> m_generation{0};
};

} // namespace store
