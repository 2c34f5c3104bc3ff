#include "platform/foundation/HeapPolicy.h"

#include "platform/foundation/Log.h"

#include <malloc.h>

namespace foundation {

void HeapPolicy::apply()
{
    // Setting the threshold also fixes it: a large block freed no longer raises it.
    if (mallopt(M_MMAP_THRESHOLD, MappedBlockSize) != 1 || mallopt(M_ARENA_MAX, HeapCount) != 1)
        logLine("foundation::HeapPolicy: the allocator refused the heap settings");
}

} // namespace foundation
