#pragma once
// The main thread's run loop: posted tasks, timers and delayed calls, all on one thread.
// Every screen, timer and asynchronous URL load delivers here. Other threads hand work over with
// dispatchMain() or wait for it with dispatchMainSync(), which runs inline on the main thread.
//
// The main thread is the thread that first calls RunLoop::main() (the program's main(), or a
// test's body). Timers read Clock: with a manual clock they fire only when the loop is advanced,
// so `RunLoop::main().advance(240)` fires a 120 s repeating timer twice without real waiting.
// Modes: a timer in the Default mode does not fire while the loop runs in Tracking mode (a drag
// in progress); Common-mode timers fire in both.
//
// A front end with an event queue of its own (a desktop window) hands the loop a RunLoopSource:
// the loop then sleeps in the source's wait instead of its own, so input, posted tasks and due
// timers all wake it, and nothing runs while none of them comes.
//
// Idle (busyWith(), isIdle()): what a headless driver waits for before it reads or pictures a
// screen. The loop is idle when no posted task waits, no timer is due, no short delayed call
// (a one-shot timer scheduled at most ShortDelay ahead: a reload after a slide, a search after
// typing, a map export after a move) is pending, no operation waits or runs on any operation
// queue, no URL transfer is in flight (WorkInProgress), no idle task waits and no animation runs
// (its frame timer is scheduled). Picture downloads are operations or URL transfers, so they count too. Other
// repeating timers (banner rotation, polling) and one-shot timers scheduled further ahead (loops
// that re-arm every 15 or 120 s, retries) are the app's steady rhythm: they never keep the loop
// busy, or it would never be idle.

#include "platform/foundation/Date.h"

#include <functional>
#include <memory>
#include <string>

namespace foundation {

enum class RunLoopMode { Default, Tracking, Common };

// What a timer stands for when the loop tells whether it is idle: Ordinary timers by their delay
// (see Idle above); AnimationFrames keep the loop busy for as long as they are scheduled.
enum class TimerKind { Ordinary, AnimationFrames };

// A scheduled timer or delayed call. The run loop keeps it while it is valid; invalidate() from
// the main thread stops it for good (a repeating timer's own callback may invalidate it).
class Timer {
public:
    virtual ~Timer() = default;
    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
    virtual double interval() const = 0; // 0 for a one-shot timer
    virtual Date fireDate() const = 0;
};
using TimerRef = std::shared_ptr<Timer>;

// A front end's event queue that the loop sleeps on. Main thread, except wake().
class RunLoopSource {
public:
    virtual ~RunLoopSource() = default;
    // Handles the events waiting now; true when there were any.
    virtual bool dispatchEvents() = 0;
    // Everything due has run and the loop is about to sleep (a window draws its changes here).
    virtual void beforeWaiting() = 0;
    // Sleeps until an event comes, wake() is called or `seconds` pass.
    virtual void waitForEvents(double seconds) = 0;
    // Any thread, called under the loop's lock: ends the current wait at once. Must not call
    // back into the loop.
    virtual void wake() = 0;
};

class RunLoop {
public:
    static RunLoop& main();
    static bool isMainThread();

    // Any thread: queue a task for the main thread, run in the order posted.
    void post(std::function<void()> task);
    // Main thread: queue a task for an idle turn, run once no posted task, due timer or input
    // waits and the window has drawn what changed; one idle task a turn, so work cut into short
    // idle tasks never holds up a frame or a touch.
    void postIdle(std::function<void()> task);

    // Main thread: a timer firing after `delay` seconds, then every `interval` seconds when
    // interval > 0. The callback gets the timer, so a repeating one can stop itself.
    TimerRef scheduleTimer(double delay, double interval, std::function<void(Timer&)> callback,
                           RunLoopMode mode = RunLoopMode::Default, TimerKind kind = TimerKind::Ordinary);

    // Runs tasks and timers until stop() is called (the program's main loop).
    void run();
    void stop();

    // Main thread: runs the tasks posted so far, but no timer; true when any ran. For a wait on
    // the main thread for workers that may themselves wait in dispatchMainSync (shutting down).
    bool runPostedTasks();

    // Main thread: the source the loop sleeps on from now on; nullptr for its own wait. The source
    // must stay alive until it is replaced.
    void setSource(RunLoopSource* source);

    // Main thread: while timers are held none fires, as in a program the system suspended out of
    // sight; once released, each that fell due fires once (a repeating one keeps its grid).
    void setTimersHeld(bool held);
    bool timersHeld() const;

    // Main thread: what keeps the loop from being idle (see above), as a short text; empty when idle.
    std::string busyWith() const;
    bool isIdle() const { return busyWith().empty(); }
    // One-shot timers scheduled at most this far ahead keep the loop busy until they fire.
    static constexpr double ShortDelay = 1.0;

    // The mode the loop is running in (the UI layer switches to Tracking during drags).
    RunLoopMode currentMode() const;
    void setCurrentMode(RunLoopMode mode);

    // --- For tests and headless drivers (never called by app code) ---
    // Runs posted tasks, due timers and idle tasks until none is left that can run now.
    void runUntilIdle();
    // Runs the loop until the predicate holds or `realSeconds` of wall time pass; true when it held.
    // Tasks posted from worker threads are waited for, so a test can wait for a queued operation.
    bool runUntil(const std::function<bool()>& predicate, double realSeconds = 10);
    // Manual clock: moves the clock forward by `seconds`, firing every timer that falls due on the
    // way at its own instant, in order, and running the tasks they post.
    // With the real clock it only runs what is due now.
    void advance(double seconds);

    // Drops every timer and pending task and releases held timers (tests, between cases).
    void reset();

    struct State;
private:
    RunLoop();
    std::unique_ptr<State> m_state;
};

// Any thread: run `task` on the main thread later.
void dispatchMain(std::function<void()> task);
// Any thread: run `task` on the main thread and wait for it; inline when already on it.
void dispatchMainSync(const std::function<void()>& task);
// Main thread: run `task` after `seconds` on the main run loop; invalidate the handle to cancel.
TimerRef dispatchAfter(double seconds, std::function<void()> task);
// Any thread: run `task` on the process-wide high-priority global queue (a pool of workers).
void dispatchGlobal(std::function<void()> task);

} // namespace foundation
