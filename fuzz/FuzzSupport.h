#pragma once
// What the fuzz targets share: the input as text, a broken invariant as an abort the fuzzer keeps,
// and, for the merge targets, a store of their own.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

class FuzzSupport {
public:
    // Once per process, before the first use of StorageManager, on the thread that runs the inputs:
    // a temporary data folder (removed when the process ends), the manual clock at 10:30 on
    // 16 December 2026 in the home zone (the day the corpus's feed replies describe), and the
    // calling thread as the main thread, so saves run inline.
    static void setUpStore();

    static std::string_view text(const std::uint8_t* data, std::size_t size)
    {
        return {reinterpret_cast<const char*>(data), size};
    }

    // Says which invariant broke, then aborts so the fuzzer keeps the input.
    [[noreturn]] static void fail(std::string_view what)
    {
        std::fprintf(stderr, "invariant broken: %.*s\n", int(what.size()), what.data());
        std::abort();
    }
};
