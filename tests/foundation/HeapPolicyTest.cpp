#include "platform/foundation/HeapPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

long residentBytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

} // namespace

// A screen's pixels made and dropped again and again on a worker thread must not stay resident,
// even when small objects made after them live on and would pin them inside a heap.
TEST(HeapPolicy, FreedLargeBlocksGoBackToTheSystem)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator takes no heap settings.";
#endif
    foundation::HeapPolicy::apply();
    constexpr std::size_t picture = 16 * 1024 * 1024;
    void* (*volatile allocate)(std::size_t) = std::malloc; // kept from being folded away
    long before = residentBytes();
    long retained = 0;
    void* kept[3] = {};
    std::thread([&] {
        for (void*& small : kept) {
            void* pixels = allocate(picture);
            ASSERT_TRUE(pixels);
            std::memset(pixels, 0x5a, picture);
            small = allocate(64);
            std::free(pixels);
        }
        retained = residentBytes() - before;
    }).join();
    for (void* small : kept)
        std::free(small);
    EXPECT_LT(retained, long(picture / 4)) << "bytes still resident after the pictures were freed";
}
