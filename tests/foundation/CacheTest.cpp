/*
 * Exercises a cache of shared values bounded by entry count and by total cost. The tests store
 * values with a cost, read some back to change their recency, then compare the surviving keys and
 * the running cost with what the limits allow. The last test does this from four threads at once
 * and checks the limits after they have joined.
 */
#include "platform/foundation/Cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace foundation;

namespace {

std::vector<std::string> held(Cache<int>& cache, const std::vector<std::string>& keys)
{
    std::vector<std::string> found;
    for (const auto& key : keys) {
        // Looking a key up also makes it recent, so calling this between stores would change which
        // entry goes next.
        if (cache.object(key))
            found.push_back(key);
    }
    return found;
}

} // namespace

// The least recently used entries go once a limit is passed; reading an entry makes it recent.
TEST(Cache, DropsTheLeastRecentlyUsedBeyondItsLimits)
{
    struct Case {
        const char* name;
        // Zero in either limit means no limit, as the first case shows.
        std::size_t countLimit;
        std::size_t costLimit;
        std::vector<std::string> expected;
    };
    // Entries a (cost 10), b (20), c (30) in that order, then a is read, then d (40) comes.
    const std::vector<Case> cases = {
        {"no limits", 0, 0, {"a", "b", "c", "d"}},
        {"three entries", 3, 0, {"a", "c", "d"}},
        {"cost 70", 0, 70, {"a", "d"}},
        {"cost below the newest alone", 0, 30, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cache<int> cache;
        cache.setCountLimit(c.countLimit);
        cache.setTotalCostLimit(c.costLimit);
        cache.setObject("a", std::make_shared<int>(1), 10);
        cache.setObject("b", std::make_shared<int>(2), 20);
        cache.setObject("c", std::make_shared<int>(3), 30);
        cache.object("a");
        // With three entries allowed, b is the oldest after the read of a, so it goes. With cost
        // 70 the total reaches 100, so b goes (80) and then c (50). With cost 30, storing c has
        // already pushed out a and b, and d at 40 exceeds the limit even alone, so nothing is
        // left.
        cache.setObject("d", std::make_shared<int>(4), 40);
        EXPECT_EQ(held(cache, {"a", "b", "c", "d"}), c.expected);
        std::size_t cost = 0;
        for (const auto& key : c.expected)
            cost += key == "a" ? 10 : key == "b" ? 20 : key == "c" ? 30 : 40;
        EXPECT_EQ(cache.totalCost(), cost);
    }
}

TEST(Cache, ReplacingRemovingAndLoweringALimit)
{
    Cache<int> cache;
    cache.setObject("a", std::make_shared<int>(1), 50);
    // Storing under a held key must take the old cost off first: the total becomes 5, not 55.
    cache.setObject("a", std::make_shared<int>(2), 5);
    EXPECT_EQ(*cache.object("a"), 2);
    EXPECT_EQ(cache.totalCost(), 5u);

    cache.setObject("b", std::make_shared<int>(3), 5);
    cache.setCountLimit(1); // the older entry goes at once
    EXPECT_EQ(held(cache, {"a", "b"}), std::vector<std::string>{"b"});

    auto kept = cache.object("b");
    cache.removeAllObjects();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.totalCost(), 0u);
    EXPECT_EQ(*kept, 3); // a holder keeps what the cache dropped
    // A null value makes no entry.
    cache.setObject("c", nullptr);
    EXPECT_EQ(cache.count(), 0u);
}

TEST(Cache, ManyThreadsWithinTheLimits)
{
    Cache<int> cache;
    cache.setCountLimit(50);
    cache.setTotalCostLimit(400);
    std::atomic<int> wrongValues{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // 7 and 120 share no factor, so each thread walks through all 120 keys, more than
                // the 50 allowed, which keeps entries being dropped. The value is the key's own
                // number, so it is right whichever thread stored it.
                std::string key = std::to_string((i * 7 + t) % 120);
                // Costs run from 0 to 8, and a key stored again usually gets another cost: thread
                // 0 stores key "0" at cost 0 when i is 0 and at cost 3 when i is 120.
                cache.setObject(key, std::make_shared<int>(std::stoi(key)), std::size_t(i % 9));
                // A miss is no error here, since another thread may have pushed the entry out.
                if (auto value = cache.object(std::to_string(i % 120)); value && *value != i % 120)
                    ++wrongValues;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrongValues.load(), 0);
    EXPECT_LE(cache.count(), 50u);
    EXPECT_LE(cache.totalCost(), 400u);
}
