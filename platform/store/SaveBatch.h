#pragma once
// Paces a worker's long write to a store. Every save is written on the main thread and holds it
// for each record it carries, so a worker that writes thousands of records saves a batch at a
// time rather than all at once at the end: no single save then costs the screen a frame.
// The first batch is small; each later one is sized from the main-thread time the save before it
// took, so that a save takes about TargetMilliseconds on a fast machine and a slow one alike.
// Used on the writing thread.

#include <cstddef>

namespace store {

class Context;

class SaveBatch {
public:
    static constexpr std::size_t FirstSize = 150;
    static constexpr std::size_t MinSize = 50;
    static constexpr std::size_t MaxSize = 4000;
    // Main-thread time one save may take: the saves of two imports run in one turn of the main
    // loop still fit well within a frame.
    static constexpr double TargetMilliseconds = 3;

    // Sized from the saves of `context` (the worker's own); without one, every batch is FirstSize.
    explicit SaveBatch(const Context* context = nullptr) : m_context(context) {}

    // Counts records inserted, changed or deleted (partners a deletion takes along included).
    // True when a save is due; the count then starts again.
    bool add(std::size_t records = 1);
    // Sizes the next batch from the main-thread time the last one's save took (add() does it with
    // the context's figure once that save is done).
    void sizeFrom(double saveMilliseconds);
    std::size_t size() const { return m_size; }

private:
    const Context* m_context;
    std::size_t m_size = FirstSize;
    std::size_t m_count = 0;
    std::size_t m_lastCount = 0; // records of the batch whose save is awaited
};

} // namespace store
