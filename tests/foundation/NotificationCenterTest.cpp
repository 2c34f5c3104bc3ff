/*
 * Checks delivery of named notifications through the shared center. An observer registers a name,
 * optionally a sender, and a callback, and stays registered as long as its token lives. Posting
 * runs the matching callbacks on the calling thread. Destroying a token ends the registration and
 * waits for a callback running on another thread, but must not wait when the callback itself
 * destroys it.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace foundation;

TEST(NotificationCenterTest, ObserversMatchByNameAndSender)
{
    auto& center = NotificationCenter::defaultCenter();
    // Only the addresses matter: they serve as two distinct senders.
    int a = 0, b = 0;
    std::vector<std::string> seen;
    // The token has to be kept in a variable; dropped at once, it would end the registration
    // before the first post.
    auto fromA = center.addObserver("Loaded", &a, [&](const Notification& n) { seen.push_back("A:" + n.userInfo.at("day").stringValue()); });
    auto fromAny = center.addObserver("Loaded", nullptr, [&](const Notification& n) {
        seen.push_back(std::string(n.sender == &a ? "any(a)" : n.sender == &b ? "any(b)" : "any(none)"));
    });
    auto other = center.addObserver("Failed", nullptr, [&](const Notification&) { seen.push_back("failed"); });

    center.post("Loaded", &a, Dictionary{{"day", Value("today")}});
    center.post("Loaded", &b, Dictionary{{"day", Value("tomorrow")}});
    center.post("Loaded");
    // For the first post both matching observers run, in the order they were added. The post
    // without a sender reaches only the observer that named none.
    EXPECT_EQ(seen, (std::vector<std::string>{"A:today", "any(a)", "any(b)", "any(none)"}));
}

TEST(NotificationCenterTest, DestroyedTokensStopObserving)
{
    auto& center = NotificationCenter::defaultCenter();
    int calls = 0, selfRemovingCalls = 0;
    auto token = center.addObserver("Tick", nullptr, [&](const Notification&) { ++calls; });
    // Declared ahead of its assignment so that the callback can capture it by reference and reset
    // it.
    ObserverTokenRef selfRemoving;
    selfRemoving = center.addObserver("Tick", nullptr, [&](const Notification&) {
        ++selfRemovingCalls;
        selfRemoving.reset(); // from inside its own callback: must not deadlock
    });

    center.post("Tick");
    token.reset();
    // Both registrations are gone by now, so each count stays at 1.
    center.post("Tick");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(selfRemovingCalls, 1);
}

TEST(NotificationCenterTest, PostingRunsObserversOnThePostingThread)
{
    auto& center = NotificationCenter::defaultCenter();
    std::thread::id observedOn;
    auto token = center.addObserver("Worker", nullptr, [&](const Notification&) { observedOn = std::this_thread::get_id(); });
    std::thread::id workerId;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        center.post("Worker");
    });
    // Joining makes the ids written on the worker visible here before they are compared.
    worker.join();
    EXPECT_EQ(observedOn, workerId);
}

TEST(NotificationCenterTest, DestroyingATokenWaitsForItsRunningCallback)
{
    auto& center = NotificationCenter::defaultCenter();
    std::atomic<bool> entered{false}, destroying{false}, finished{false};
    std::atomic<int> calls{0};
    auto token = center.addObserver("Slow", nullptr, [&](const Notification&) {
        if (++calls > 1)
            return;
        entered = true;
        while (!destroying)
            std::this_thread::yield();
        // Keeps the callback running a while longer, so that the other thread is likely to be
        // inside reset() before it finishes.
        for (int i = 0; i < 1000; ++i)
            std::this_thread::yield();
        finished = true;
    });
    std::thread worker([&] { center.post("Slow"); });
    // Without this wait the token could be gone before the callback had started, and there would
    // be nothing to wait for.
    while (!entered)
        std::this_thread::yield();
    // Must come before the reset: the callback spins until this is set and the reset waits for the
    // callback, so the other order would hang.
    destroying = true;
    token.reset();
    EXPECT_TRUE(finished); // the callback's captures may die right after the destructor returns
    worker.join();
    center.post("Slow");
    EXPECT_EQ(calls, 1);
}
