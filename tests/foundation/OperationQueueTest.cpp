#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkInProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace foundation;

namespace {

// Runs a function as its start(); leaves the finished flag to the queue.
class FunctionOperation : public Operation {
public:
    explicit FunctionOperation(std::function<void(FunctionOperation&)> body) : m_body(std::move(body)) {}
    void start() override { m_body(*this); }

private:
    std::function<void(FunctionOperation&)> m_body;
};

OperationRef makeOperation(std::function<void(FunctionOperation&)> body)
{
    return std::make_shared<FunctionOperation>(std::move(body));
}

} // namespace

TEST(OperationQueueTest, NeverRunsMoreThanItsWidth)
{
    OperationQueue queue("width", 2);
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0, maxRunning = 0;
    bool released = false;

    for (int i = 0; i < 8; ++i) {
        queue.addOperation(makeOperation([&](Operation&) {
            std::unique_lock lock(mutex);
            maxRunning = std::max(maxRunning, ++running);
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
            --running;
        }));
    }
    {
        // Two operations hold their slots; the other six must wait however long this takes.
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return running == 2; });
        EXPECT_EQ(queue.operationCount(), 8u);
        released = true;
        changed.notify_all();
    }
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(maxRunning, 2);
    EXPECT_EQ(queue.operationCount(), 0u);
}

TEST(OperationQueueTest, SerialQueueStartsInOrderOnOneLastingThread)
{
    OperationQueue queue("serial", 1);
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::vector<OperationRef> operations;
    for (int i = 0; i < 20; ++i) {
        operations.push_back(makeOperation([&, i](Operation&) {
            // Only one runs at a time, so no lock: a second concurrent one would show up in TSAN.
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        }));
        queue.addOperation(operations.back());
    }
    queue.waitUntilAllOperationsAreFinished();

    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i)
        expected[i] = i;
    EXPECT_EQ(order, expected);
    EXPECT_EQ(std::count(threads.begin(), threads.end(), threads.front()), 20);
    EXPECT_NE(threads.front(), std::this_thread::get_id());
    // An operation whose start() returned counts as finished even if it did not say so.
    EXPECT_TRUE(std::all_of(operations.begin(), operations.end(), [](auto& op) { return op->isFinished(); }));
}

TEST(OperationQueueTest, CancelReachesWaitingAndRunningOperations)
{
    OperationQueue queue("cancel", 1);
    std::atomic<bool> started{false}, sawCancelWhileRunning{false}, waitingSawCancel{false};

    auto running = makeOperation([&](Operation& self) {
        started = true;
        while (!self.isCancelled())
            std::this_thread::yield();
        sawCancelWhileRunning = true;
    });
    auto waiting = makeOperation([&](Operation& self) { waitingSawCancel = self.isCancelled(); });
    queue.addOperation(running);
    queue.addOperation(waiting);

    while (!started)
        std::this_thread::yield();
    waiting->cancel();
    std::thread canceller([&] { running->cancel(); });
    canceller.join();

    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(sawCancelWhileRunning);
    EXPECT_TRUE(waitingSawCancel);
    EXPECT_TRUE(waiting->isFinished());
}

TEST(OperationQueueTest, AThrowingOperationFreesItsSlot)
{
    OperationQueue queue("throwing", 1);
    bool ranAfter = false;
    queue.addOperation(makeOperation([](Operation&) { throw std::runtime_error("boom"); }));
    queue.addOperation(makeOperation([&](Operation&) { ranAfter = true; }));
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(ranAfter);
}

TEST(OperationQueueTest, DestroyingAQueueWaitsForTheRunningOperationAndDropsTheRest)
{
    auto queue = std::make_unique<OperationQueue>("closing", 1);
    std::atomic<bool> started{false}, gate{false}, runningFinished{false}, waitingRan{false};
    queue->addOperation(makeOperation([&](Operation&) {
        started = true;
        while (!gate)
            std::this_thread::yield();
        runningFinished = true;
    }));
    auto waiting = makeOperation([&](Operation&) { waitingRan = true; });
    queue->addOperation(waiting);
    while (!started)
        std::this_thread::yield();

    std::thread closer([&] { queue.reset(); });
    // The queue lets go of the waiting operation as soon as it starts closing.
    while (waiting.use_count() > 1)
        std::this_thread::yield();
    gate = true;
    closer.join();
    EXPECT_TRUE(runningFinished);
    EXPECT_FALSE(waitingRan);
}

// At exit every queue cancels its work and joins its workers, even one that waits for the main
// thread; the queues take operations again afterwards.
TEST(OperationQueueTest, ShutDownAllCancelsAndJoinsEveryWorker)
{
    RunLoop::main(); // this thread is the main thread
    OperationQueue first("first", 1);
    OperationQueue second("second", 2);
    std::atomic<int> cancelledSeen = 0, ranOnMain = 0, started = 0;
    for (OperationQueue* queue : {&first, &second}) {
        queue->addOperation(makeOperation([&](Operation& self) {
            ++started;
            while (!self.isCancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++cancelledSeen;
            dispatchMainSync([&] { ++ranOnMain; });
        }));
    }
    std::atomic<bool> waitingRan = false;
    first.addOperation(makeOperation([&](Operation&) { waitingRan = true; }));
    while (started < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    OperationQueue::shutDownAll();
    EXPECT_EQ(cancelledSeen, 2);
    EXPECT_EQ(ranOnMain, 2);
    EXPECT_FALSE(waitingRan);
    EXPECT_EQ(first.operationCount() + second.operationCount(), 0u);

    std::atomic<bool> ranAfter = false;
    first.addOperation(makeOperation([&](Operation&) { ranAfter = true; }));
    first.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(ranAfter);
}

// An operation counts as work in progress (the app is not idle) from being added until it has run
// or been dropped, whichever way it goes: a count left behind would keep the app busy for good.
TEST(OperationQueueTest, OperationsCountAsWorkInProgressUntilRunOrDropped)
{
    const long before = WorkInProgress::count(WorkKind::Operation);
    auto queue = std::make_unique<OperationQueue>("counted", 1);
    std::atomic<bool> started{false}, gate{false};
    auto blocker = [&](Operation&) {
        started = true;
        while (!gate)
            std::this_thread::yield();
    };
    queue->addOperation(makeOperation(blocker));
    queue->addOperation(makeOperation([](Operation&) {}));
    queue->addOperation(makeOperation([](Operation&) {}));
    EXPECT_EQ(WorkInProgress::count(WorkKind::Operation) - before, 3);

    while (!started)
        std::this_thread::yield();
    queue->cancelAllOperations(); // drops the two waiting
    EXPECT_EQ(WorkInProgress::count(WorkKind::Operation) - before, 1);
    gate = true;
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return WorkInProgress::count(WorkKind::Operation) == before; }, 10));

    // Closing the queue drops what still waits behind a running operation.
    started = false;
    gate = false;
    queue->addOperation(makeOperation(blocker));
    queue->addOperation(makeOperation([](Operation&) {}));
    while (!started)
        std::this_thread::yield();
    std::thread closer([&] { queue.reset(); });
    while (WorkInProgress::count(WorkKind::Operation) - before > 1)
        std::this_thread::yield();
    gate = true;
    closer.join();
    EXPECT_EQ(WorkInProgress::count(WorkKind::Operation), before);
}
