#pragma once
// How the process's heap hands memory back. Pictures are megabytes of pixels made and dropped as
// screens come and go, often on worker threads: left to its defaults the allocator keeps such
// blocks in its heaps after they are freed (its threshold for mapping a block on its own rises to
// the largest block freed, up to 32 MiB) and gives each busy thread a heap of its own, so freed
// pixels stay resident. Call apply() once at start, before other threads run.

namespace foundation {

class HeapPolicy {
public:
    HeapPolicy() = delete;

    // Blocks from MappedBlockSize up are mapped alone and returned to the system when freed, at a
    // fixed threshold; every thread shares one of HeapCount heaps.
    static void apply();

    static constexpr int MappedBlockSize = 128 * 1024;
    static constexpr int HeapCount = 2;
};

} // namespace foundation
