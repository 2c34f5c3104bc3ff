#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace foundation;

namespace {

const Date Start = Date::fromTimeIntervalSince1970(1'700'000'000);

double sinceStart()
{
    return Clock::now().timeIntervalSince(Start);
}

class RunLoopTest : public ::testing::Test {
protected:
    RunLoop& loop = RunLoop::main();
    testsupport::ManualClock clock{Start};
};

} // namespace

TEST_F(RunLoopTest, RepeatingTimerFiresAtEachIntervalWhenAdvanced)
{
    std::vector<double> fired;
    auto timer = loop.scheduleTimer(120, 120, [&](Timer&) { fired.push_back(sinceStart()); });

    loop.advance(240);
    EXPECT_EQ(fired, (std::vector<double>{120, 240}));
    EXPECT_EQ(sinceStart(), 240);
    EXPECT_EQ(timer->fireDate(), Start.addingTimeInterval(360));

    // Advancing in small steps lands on the same grid: no drift.
    for (int i = 0; i < 12; ++i)
        loop.advance(10);
    EXPECT_EQ(fired.back(), 360);

    timer->invalidate();
    loop.advance(1000);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(RunLoopTest, TimersAndTheirTasksRunInTimeOrder)
{
    std::vector<std::string> events;
    auto record = [&](std::string what) { events.push_back(what + "@" + std::to_string(int(sinceStart()))); };
    auto late = loop.scheduleTimer(15, 0, [&](Timer&) { record("late"); });
    auto first = loop.scheduleTimer(3, 0, [&](Timer&) {
        record("first");
        loop.post([&] { record("posted"); });
    });
    auto tie = loop.scheduleTimer(15, 0, [&](Timer&) { record("tie"); });
    auto cancelled = dispatchAfter(5, [&] { record("cancelled"); });
    cancelled->invalidate();
    dispatchAfter(20, [&] { record("after"); });

    loop.advance(30);
    EXPECT_EQ(events, (std::vector<std::string>{"first@3", "posted@3", "late@15", "tie@15", "after@20"}));
    EXPECT_FALSE(first->isValid());
}

TEST_F(RunLoopTest, RepeatingTimerCanStopItselfAndThrowingTasksDoNotStopTheLoop)
{
    static std::vector<std::string> logged;
    logged.clear();
    setLogCapture([](std::string_view line) { logged.emplace_back(line); });

    int count = 0;
    loop.scheduleTimer(1, 1, [&](Timer& timer) {
        if (++count == 3)
            timer.invalidate();
    });
    loop.post([] { throw std::runtime_error("boom"); });
    bool after = false;
    loop.post([&] { after = true; });

    loop.advance(10);
    setLogCapture(nullptr);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(after);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("ERROR::"), std::string::npos);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
}

TEST_F(RunLoopTest, DefaultTimersWaitWhileTracking)
{
    int defaultFired = 0, commonFired = 0;
    loop.scheduleTimer(3, 3, [&](Timer&) { ++defaultFired; }, RunLoopMode::Default);
    loop.scheduleTimer(3, 3, [&](Timer&) { ++commonFired; }, RunLoopMode::Common);

    loop.setCurrentMode(RunLoopMode::Tracking);
    loop.advance(9);
    EXPECT_EQ(defaultFired, 0);
    EXPECT_EQ(commonFired, 3);

    // Back in the default mode the overdue timer fires once, not once per missed interval.
    loop.setCurrentMode(RunLoopMode::Default);
    loop.runUntilIdle();
    EXPECT_EQ(defaultFired, 1);
    loop.advance(3);
    EXPECT_EQ(defaultFired, 2);
}

TEST_F(RunLoopTest, WaitingDispatchRunsOnTheMainThread)
{
    // Inline on the main thread: no loop turn needed.
    bool inlineRan = false;
    dispatchMainSync([&] { inlineRan = RunLoop::isMainThread(); });
    EXPECT_TRUE(inlineRan);

    // From a worker: the worker waits until the main thread ran the task.
    std::atomic<bool> ranOnMain{false}, workerSawIt{false}, workerDone{false};
    std::thread worker([&] {
        EXPECT_FALSE(RunLoop::isMainThread());
        dispatchMainSync([&] { ranOnMain = RunLoop::isMainThread(); });
        workerSawIt = ranOnMain.load();
        workerDone = true;
    });
    EXPECT_TRUE(loop.runUntil([&] { return workerDone.load(); }));
    worker.join();
    EXPECT_TRUE(workerSawIt);
}

TEST_F(RunLoopTest, WaitingDispatchIsReleasedWhenTheLoopDropsItsTask)
{
    // A worker waiting on a task that reset() throws away must wake up, not hang forever.
    std::atomic<bool> workerDone{false};
    std::thread worker([&] {
        dispatchMainSync([] { ADD_FAILURE() << "a dropped task must not run"; });
        workerDone = true;
    });
    while (!workerDone) {
        loop.reset();
        std::this_thread::yield();
    }
    worker.join();
}

TEST_F(RunLoopTest, GlobalQueueWorkComesBackThroughTheMainQueue)
{
    std::atomic<bool> offMain{false};
    bool delivered = false;
    dispatchGlobal([&] {
        offMain = !RunLoop::isMainThread();
        dispatchMain([&] { delivered = RunLoop::isMainThread(); });
    });
    EXPECT_TRUE(loop.runUntil([&] { return delivered; }));
    EXPECT_TRUE(offMain);
}

TEST_F(RunLoopTest, RunReturnsAfterStop)
{
    std::vector<int> order;
    loop.post([&] { order.push_back(1); });
    std::thread worker([&] { dispatchMain([&] { order.push_back(2); loop.stop(); }); });
    worker.join();
    loop.run();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// Idle is what a headless driver waits for: posted tasks, short delayed calls and animation frames
// keep the loop busy; the app's steady rhythm (repeating timers, loops re-armed far ahead) does not,
// or the loop would never be idle.
TEST_F(RunLoopTest, IdleWaitsForAStepsTailButNotForTheSteadyRhythm)
{
    // Operations another case of this process left on a queue would count as busy.
    foundation::OperationQueue::shutDownAll();
    ASSERT_EQ(loop.busyWith(), "");
    auto rotation = loop.scheduleTimer(3, 3, [](Timer&) {});
    auto nextPass = dispatchAfter(15, [] {});
    EXPECT_EQ(loop.busyWith(), "");

    loop.post([] {});
    EXPECT_EQ(loop.busyWith(), "1 posted task");
    loop.runUntilIdle();

    bool reloaded = false;
    auto reload = dispatchAfter(0.4, [&] { reloaded = true; });
    auto typed = dispatchAfter(RunLoop::ShortDelay, [] {});
    EXPECT_EQ(loop.busyWith(), "2 delayed calls pending");
    loop.advance(RunLoop::ShortDelay);
    EXPECT_TRUE(reloaded);
    EXPECT_TRUE(loop.isIdle()) << loop.busyWith();

    auto frames = loop.scheduleTimer(1.0 / 60, 1.0 / 60, [](Timer&) {}, RunLoopMode::Common, TimerKind::AnimationFrames);
    loop.advance(0.5);
    EXPECT_EQ(loop.busyWith(), "1 animation running");
    frames->invalidate();
    EXPECT_TRUE(loop.isIdle()) << loop.busyWith();
    rotation->invalidate();
    nextPass->invalidate();
}

// Idle tasks are work cut into short pieces: each runs only after the posted tasks and once the
// window has drawn, one a turn, so a frame comes between any two; a driver waiting for idle
// waits for all of them.
TEST_F(RunLoopTest, IdleTasksRunOneATurnAfterTheFrameIsDrawn)
{
    struct Window : RunLoopSource {
        std::vector<std::string>& order;
        explicit Window(std::vector<std::string>& o) : order(o) {}
        bool dispatchEvents() override { return false; }
        void beforeWaiting() override { order.push_back("draw"); }
        void waitForEvents(double) override {}
        void wake() override {}
    };
    std::vector<std::string> order;
    Window window(order);
    loop.setSource(&window);
    loop.post([&] { order.push_back("task"); });
    loop.postIdle([&] {
        order.push_back("idle 1");
        loop.post([&] { order.push_back("task posted by idle 1"); });
        loop.postIdle([&] {
            order.push_back("idle 2");
            loop.stop();
        });
    });
    EXPECT_EQ(loop.busyWith(), "1 posted task, 1 idle task");
    loop.run();
    loop.setSource(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"task", "draw", "idle 1", "task posted by idle 1", "draw", "idle 2"}));

    int pieces = 0;
    std::function<void()> piece = [&] {
        if (++pieces < 3)
            loop.postIdle(piece);
    };
    loop.postIdle(piece);
    loop.runUntilIdle();
    EXPECT_EQ(pieces, 3);
    EXPECT_TRUE(loop.isIdle()) << loop.busyWith();
}
