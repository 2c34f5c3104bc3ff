#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/WorkInProgress.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace foundation {

namespace {

std::atomic<std::thread::id> s_mainThread{};

using TimerCallback = std::shared_ptr<std::function<void(Timer&)>>;

// Tasks and timer callbacks are outside code: a throw must not take the main loop down.
template<typename F>
void runGuarded(const char* what, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        logError(what, std::string("exception = ") + e.what());
    } catch (...) {
        logError(what, "exception = unknown");
    }
}

bool runsIn(RunLoopMode timerMode, RunLoopMode current)
{
    return timerMode == RunLoopMode::Common || timerMode == current;
}

} // namespace

class RunLoopTimer;

// Timers are kept ordered by (fire instant, scheduling sequence) so equal instants fire in the
// order they were scheduled.
using TimerKey = std::pair<double, std::uint64_t>;

struct RunLoop::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    std::deque<std::function<void()>> idleTasks;
    std::map<TimerKey, std::shared_ptr<RunLoopTimer>> timers;
    std::uint64_t nextSequence = 0; // also tells a sleeping loop that the timers changed
    std::atomic<RunLoopMode> mode{RunLoopMode::Default};
    bool stopRequested = false;
    bool timersHeld = false;
    RunLoopSource* source = nullptr; // set on the main thread, under the lock
    bool sourceWaiting = false;      // the main thread sleeps (or is about to) in the source's wait

    // Under the lock: work came for a loop that may be asleep in its source.
    void wakeSourceLocked()
    {
        if (sourceWaiting && source) {
            sourceWaiting = false;
            source->wake();
        }
    }

    // The earliest timer that may fire in the current mode, under the lock.
    std::shared_ptr<RunLoopTimer> firstRunnableLocked() const;
};

class RunLoopTimer final : public Timer, public std::enable_shared_from_this<RunLoopTimer> {
public:
    RunLoopTimer(RunLoop::State& loop, double interval, RunLoopMode mode, TimerCallback callback, bool shortDelay,
                 TimerKind kind)
        : m_loop(loop), m_interval(interval), m_mode(mode), m_shortDelay(shortDelay), m_kind(kind)
        , m_callback(std::move(callback)) {}

    void invalidate() override
    {
        TimerCallback dropped;
        {
            std::lock_guard lock(m_loop.mutex);
            if (!m_valid.exchange(false))
                return;
            m_loop.timers.erase(m_key);
            dropped = std::move(m_callback);
        }
        // Captured objects die here, outside the lock (their destructors may touch the loop);
        // a firing callback keeps its own copy alive until it returns.
    }
    bool isValid() const override { return m_valid.load(); }
    double interval() const override { return m_interval; }
    Date fireDate() const override { return Date::fromTimeIntervalSince1970(m_fireSeconds.load()); }

    RunLoopMode mode() const { return m_mode; }
    // A one-shot timer scheduled at most RunLoop::ShortDelay ahead: pending work, not rhythm.
    bool isShortDelay() const { return m_shortDelay; }
    TimerKind kind() const { return m_kind; }

    // Under the loop's lock.
    void scheduleLocked(double fireSeconds)
    {
        m_fireSeconds.store(fireSeconds);
        m_key = {fireSeconds, m_loop.nextSequence++};
        m_loop.timers.emplace(m_key, shared_from_this());
    }

    // Main thread, no lock held: takes the timer out of the set, reschedules a repeating one
    // first (so its callback may invalidate it), then runs the callback.
    void fire()
    {
        TimerCallback callback;
        {
            std::lock_guard lock(m_loop.mutex);
            if (!m_valid.load())
                return;
            m_loop.timers.erase(m_key);
            callback = m_callback;
            if (m_interval > 0) {
                // Next instant on the original grid, so repeated firing never drifts; instants
                // missed while the loop was busy (or in another mode) are skipped, not replayed.
                double now = Clock::now().timeIntervalSince1970();
                double next = m_fireSeconds.load() + m_interval;
                if (next <= now)
                    next += std::ceil((now - next) / m_interval + 1e-9) * m_interval;
                if (next <= now)
                    next = now + m_interval;
                scheduleLocked(next);
            } else {
                m_valid.store(false);
                m_callback.reset();
            }
        }
        runGuarded("-[Timer fire]", [&] { (*callback)(*this); });
    }

    // reset(): under the loop's lock; the callback is handed out to die outside it.
    TimerCallback retireLocked()
    {
        m_valid.store(false);
        return std::move(m_callback);
    }

private:
    RunLoop::State& m_loop;
    const double m_interval;
    const RunLoopMode m_mode;
    const bool m_shortDelay;
    const TimerKind m_kind;
    TimerCallback m_callback; // guarded by the loop's mutex
    TimerKey m_key{};         // guarded by the loop's mutex
    std::atomic<double> m_fireSeconds{0};
    std::atomic<bool> m_valid{true};
};

std::shared_ptr<RunLoopTimer> RunLoop::State::firstRunnableLocked() const
{
    if (timersHeld)
        return nullptr;
    RunLoopMode current = mode.load();
    for (const auto& [key, timer] : timers) {
        if (runsIn(timer->mode(), current))
            return timer;
    }
    return nullptr;
}

RunLoop::RunLoop() : m_state(std::make_unique<State>()) {}

RunLoop& RunLoop::main()
{
    // Never destroyed: workers may still post while the process exits.
    static RunLoop* loop = [] {
        s_mainThread.store(std::this_thread::get_id());
        return new RunLoop();
    }();
    return *loop;
}

bool RunLoop::isMainThread()
{
    return s_mainThread.load() == std::this_thread::get_id();
}

void RunLoop::post(std::function<void()> task)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->tasks.push_back(std::move(task));
        m_state->wakeSourceLocked();
    }
    m_state->wake.notify_all();
}

void RunLoop::postIdle(std::function<void()> task)
{
    std::lock_guard lock(m_state->mutex);
    m_state->idleTasks.push_back(std::move(task));
}

TimerRef RunLoop::scheduleTimer(double delay, double interval, std::function<void(Timer&)> callback,
                                RunLoopMode mode, TimerKind kind)
{
    const bool shortDelay = interval <= 0 && delay <= ShortDelay;
    auto timer = std::make_shared<RunLoopTimer>(*m_state, std::max(interval, 0.0), mode,
                                                std::make_shared<std::function<void(Timer&)>>(std::move(callback)),
                                                shortDelay, kind);
    {
        std::lock_guard lock(m_state->mutex);
        timer->scheduleLocked(Clock::now().timeIntervalSince1970() + std::max(delay, 0.0));
        m_state->wakeSourceLocked();
    }
    m_state->wake.notify_all();
    return timer;
}

// Runs the tasks queued so far (not those they post) and reports whether there were any.
static bool runPostedBatch(RunLoop::State& state)
{
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(state.mutex);
        batch.swap(state.tasks);
    }
    for (auto& task : batch)
        runGuarded("-[RunLoop task]", task);
    return !batch.empty();
}

// Fires the earliest runnable timer due at or before `limit`; false when there is none.
static bool fireNextDue(RunLoop::State& state, double limit, bool moveClock)
{
    std::shared_ptr<RunLoopTimer> timer;
    {
        std::lock_guard lock(state.mutex);
        timer = state.firstRunnableLocked();
    }
    if (!timer || timer->fireDate().timeIntervalSince1970() > limit)
        return false;
    // A timer already overdue fires at the current instant: the clock never runs backwards.
    if (moveClock && timer->fireDate() > Clock::now())
        Clock::set(timer->fireDate());
    timer->fire();
    return true;
}

bool RunLoop::runPostedTasks()
{
    return runPostedBatch(*m_state);
}

// Runs posted tasks and due timers until none is left that can run now.
static void runReady(RunLoop::State& state)
{
    while (true) {
        bool ran = runPostedBatch(state);
        ran |= fireNextDue(state, Clock::now().timeIntervalSince1970(), false);
        if (!ran)
            return;
    }
}

// Runs the oldest idle task; false when none waits.
static bool runIdleTask(RunLoop::State& state)
{
    std::function<void()> task;
    {
        std::lock_guard lock(state.mutex);
        if (state.idleTasks.empty())
            return false;
        task = std::move(state.idleTasks.front());
        state.idleTasks.pop_front();
    }
    runGuarded("-[RunLoop idle task]", task);
    return true;
}

void RunLoop::runUntilIdle()
{
    do
        runReady(*m_state);
    while (runIdleTask(*m_state));
}

// Waits for a post, a stop, the next runnable timer (real clock only) or `limit`, whichever is first.
static void waitForWork(RunLoop::State& state, std::chrono::steady_clock::time_point limit)
{
    std::unique_lock lock(state.mutex);
    if (!state.tasks.empty() || state.stopRequested)
        return;
    const std::uint64_t scheduled = state.nextSequence;
    if (!Clock::isManual()) {
        if (auto timer = state.firstRunnableLocked()) {
            double seconds = timer->fireDate().timeIntervalSince(Clock::now());
            if (seconds <= 0)
                return;
            auto due = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                std::chrono::duration<double>(seconds));
            limit = std::min(limit, due);
        }
    }
    if (RunLoopSource* source = state.source) {
        state.sourceWaiting = true;
        lock.unlock();
        auto left = std::chrono::duration<double>(limit - std::chrono::steady_clock::now()).count();
        source->waitForEvents(std::max(left, 0.0));
        lock.lock();
        state.sourceWaiting = false;
        return;
    }
    state.wake.wait_until(lock, limit, [&] {
        return !state.tasks.empty() || state.stopRequested || state.nextSequence != scheduled;
    });
}

// Main thread: hands the source's waiting events to their handlers; true when there were any.
static bool dispatchSourceEvents(RunLoop::State& state)
{
    RunLoopSource* source = state.source; // only the main thread changes it
    return source && source->dispatchEvents();
}

void RunLoop::run()
{
    // Long waits are still cut into slices: the clock may be switched between real and manual
    // time while the loop sleeps (tests). A desktop program out of sight wakes only every few
    // seconds.
    constexpr auto slice = std::chrono::seconds(1);
    constexpr auto sourceSlice = std::chrono::seconds(10);
    while (true) {
        runReady(*m_state);
        if (dispatchSourceEvents(*m_state))
            runReady(*m_state);
        {
            std::lock_guard lock(m_state->mutex);
            if (m_state->stopRequested) {
                m_state->stopRequested = false;
                return;
            }
        }
        RunLoopSource* source = m_state->source;
        if (source)
            source->beforeWaiting();
        if (runIdleTask(*m_state))
            continue;
        waitForWork(*m_state, std::chrono::steady_clock::now() + (source ? sourceSlice : slice));
    }
}

void RunLoop::stop()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopRequested = true;
        m_state->wakeSourceLocked();
    }
    m_state->wake.notify_all();
}

void RunLoop::setSource(RunLoopSource* source)
{
    std::lock_guard lock(m_state->mutex);
    m_state->source = source;
    m_state->sourceWaiting = false;
}

void RunLoop::setTimersHeld(bool held)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->timersHeld = held;
    }
    m_state->wake.notify_all();
}

bool RunLoop::timersHeld() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->timersHeld;
}

std::string RunLoop::busyWith() const
{
    std::size_t tasks = 0, idle = 0, due = 0, delayed = 0, animating = 0;
    {
        std::lock_guard lock(m_state->mutex);
        tasks = m_state->tasks.size();
        idle = m_state->idleTasks.size();
        const double now = Clock::now().timeIntervalSince1970();
        const RunLoopMode current = m_state->mode.load();
        for (const auto& [key, timer] : m_state->timers) {
            if (timer->kind() == TimerKind::AnimationFrames)
                ++animating;
            else if (key.first <= now && runsIn(timer->mode(), current))
                ++due;
            else if (timer->isShortDelay())
                ++delayed;
        }
    }
    std::string text;
    auto add = [&text](std::size_t count, const char* one, const char* many) {
        if (count > 0)
            text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + (count == 1 ? one : many);
    };
    add(tasks, "posted task", "posted tasks");
    add(idle, "idle task", "idle tasks");
    add(due, "timer due", "timers due");
    add(delayed, "delayed call pending", "delayed calls pending");
    add(animating, "animation running", "animations running");
    if (std::string elsewhere = WorkInProgress::describe(); !elsewhere.empty())
        text += (text.empty() ? "" : ", ") + elsewhere;
    return text;
}

RunLoopMode RunLoop::currentMode() const
{
    return m_state->mode.load();
}

void RunLoop::setCurrentMode(RunLoopMode mode)
{
    m_state->mode.store(mode);
}

bool RunLoop::runUntil(const std::function<bool()>& predicate, double realSeconds)
{
    // Predicates often watch state a worker changes without posting; polling in short slices
    // catches those too.
    constexpr auto poll = std::chrono::milliseconds(5);
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(realSeconds));
    while (true) {
        runReady(*m_state);
        if (dispatchSourceEvents(*m_state))
            runReady(*m_state);
        if (predicate())
            return true;
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        if (runIdleTask(*m_state))
            continue;
        waitForWork(*m_state, std::min(deadline, now + poll));
    }
}

void RunLoop::advance(double seconds)
{
    runUntilIdle();
    if (!Clock::isManual())
        return; // real time cannot be fast-forwarded
    double target = Clock::now().timeIntervalSince1970() + std::max(seconds, 0.0);
    while (fireNextDue(*m_state, target, true)) {
        while (runPostedBatch(*m_state)) {
        }
    }
    Clock::set(Date::fromTimeIntervalSince1970(target));
    runUntilIdle();
}

void RunLoop::reset()
{
    std::deque<std::function<void()>> tasks;
    std::deque<std::function<void()>> idleTasks;
    std::vector<TimerCallback> callbacks;
    {
        std::lock_guard lock(m_state->mutex);
        tasks.swap(m_state->tasks);
        idleTasks.swap(m_state->idleTasks);
        for (auto& [key, timer] : m_state->timers)
            callbacks.push_back(timer->retireLocked());
        m_state->timers.clear();
        m_state->stopRequested = false;
        m_state->timersHeld = false;
        m_state->mode.store(RunLoopMode::Default);
    }
    // Dropped tasks and callbacks are destroyed here, outside the lock.
}

void dispatchMain(std::function<void()> task)
{
    RunLoop::main().post(std::move(task));
}

namespace {

// Shared between a waiting worker and the task it posted. The posted task owns a Release; when
// the task has run, or is dropped unrun (reset()), the Release dies and the worker wakes.
struct SyncWait {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

struct Release {
    explicit Release(std::shared_ptr<SyncWait> w) : wait(std::move(w)) {}
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;
    ~Release()
    {
        {
            std::lock_guard lock(wait->mutex);
            wait->finished = true;
        }
        wait->done.notify_all();
    }
    std::shared_ptr<SyncWait> wait;
};

} // namespace

void dispatchMainSync(const std::function<void()>& task)
{
    RunLoop& loop = RunLoop::main();
    if (RunLoop::isMainThread()) {
        task();
        return;
    }
    auto wait = std::make_shared<SyncWait>();
    {
        auto release = std::make_shared<Release>(wait);
        loop.post([&task, release] { task(); });
    }
    std::unique_lock lock(wait->mutex);
    wait->done.wait(lock, [&] { return wait->finished; });
}

TimerRef dispatchAfter(double seconds, std::function<void()> task)
{
    return RunLoop::main().scheduleTimer(seconds, 0, [task = std::move(task)](Timer&) { task(); });
}

void dispatchGlobal(std::function<void()> task)
{
    OperationQueue::globalHighPriority().addOperationWithBlock(std::move(task));
}

} // namespace foundation
