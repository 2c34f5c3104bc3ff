#pragma once
// Paces a worker's long write to a store. Every save is written on the main thread and holds it
// for each record it carries, so a worker that writes thousands of records saves a batch at a
// time rather than all at once at the end: no single save then costs the screen a frame.
// A plain counter for one write, used on the writing thread.

#include <cstddef>

namespace store {

class SaveBatch {
public:
    // Records one save may carry: some 2-3 ms of the main thread, so that the saves of two imports
    // run in one turn of the main loop still fit a frame.
    static constexpr std::size_t DefaultSize = 150;

    explicit SaveBatch(std::size_t size = DefaultSize) : m_size(size) {}

    // Counts records inserted, changed or deleted (partners a deletion takes along included).
    // True when a save is due; the count then starts again.
    bool add(std::size_t records = 1);

private:
    std::size_t m_size;
    std::size_t m_count = 0;
};

} // namespace store
