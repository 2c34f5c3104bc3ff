#include "platform/foundation/OperationQueue.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkInProgress.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace foundation {

struct OperationQueue::State {
    explicit State(std::string n, int w) : name(std::move(n)), width(w) {}

    const std::string name;
    mutable std::mutex mutex;
    std::condition_variable workAvailable; // an operation waits and a slot is free, or stopping
    std::condition_variable allFinished;   // nothing waits and nothing runs
    std::condition_variable workerExited;
    std::deque<OperationRef> waiting;
    std::vector<OperationRef> runningOperations;
    int width;
    int running = 0;
    int idleWorkers = 0;
    int liveWorkers = 0; // started and not yet returned, joined or not
    bool stopping = false;
    std::vector<std::thread> workers;

    int effectiveWidthLocked() const
    {
        if (width >= 0)
            return width;
        return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    }
    bool canStartLocked() const { return !waiting.empty() && running < effectiveWidthLocked(); }

    // Starts another worker when the waiting operations need one and the width allows it.
    void growLocked(const std::shared_ptr<State>& self)
    {
        int wanted = std::min<int>(effectiveWidthLocked(), running + static_cast<int>(waiting.size()));
        while (static_cast<int>(workers.size()) < wanted && idleWorkers < static_cast<int>(waiting.size()))
        {
            workers.emplace_back([self] { self->work(); });
            ++idleWorkers; // counted idle until it takes its first operation
            ++liveWorkers;
        }
    }

    void work();
    // Stops taking operations, drops the waiting ones (cancelling the running ones too when
    // asked) and waits until every worker has returned. From a worker of this queue, that worker
    // is left to end on its own once its operation returns.
    void stop(bool cancelRunning);
    // After stop(): workers are started again for operations added later.
    void reopen();
};

namespace {

// Every queue made so far, for shutDownAll(). Never destroyed: queues may outlive static clean-up.
struct Registry {
    std::mutex mutex;
    std::vector<std::weak_ptr<OperationQueue::State>> queues;
};

Registry& registry()
{
    static auto* instance = new Registry();
    return *instance;
}

} // namespace

namespace {

void finish(Operation& operation, const std::string& queueName)
{
    try {
        operation.start();
    } catch (const std::exception& e) {
        logError("-[OperationQueue " + queueName + "]", std::string("exception = ") + e.what());
    } catch (...) {
        logError("-[OperationQueue " + queueName + "]", "exception = unknown");
    }
}

} // namespace

void OperationQueue::State::work()
{
    std::unique_lock lock(mutex);
    while (true) {
        workAvailable.wait(lock, [&] { return stopping || canStartLocked(); });
        if (stopping) {
            --idleWorkers;
            --liveWorkers;
            workerExited.notify_all();
            return;
        }
        OperationRef operation = std::move(waiting.front());
        waiting.pop_front();
        runningOperations.push_back(operation);
        --idleWorkers;
        ++running;
        lock.unlock();

        finish(*operation, name);
        // An operation whose start() returned has finished, whether or not it said so.
        if (!operation->isFinished()) {
            operation->setExecuting(false);
            operation->setFinished(true);
        }
        lock.lock();
        std::erase(runningOperations, operation);
        lock.unlock();
        operation.reset(); // released before the slot is given back

        lock.lock();
        --running;
        ++idleWorkers;
        WorkInProgress::end(WorkKind::Operation);
        if (waiting.empty() && running == 0)
            allFinished.notify_all();
        if (canStartLocked())
            workAvailable.notify_one();
    }
}

void OperationQueue::State::stop(bool cancelRunning)
{
    std::deque<OperationRef> dropped;
    std::vector<OperationRef> cancelled;
    std::vector<std::thread> stopped;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        dropped.swap(waiting);
        if (cancelRunning)
            cancelled = runningOperations;
        stopped.swap(workers);
    }
    workAvailable.notify_all();
    allFinished.notify_all();
    WorkInProgress::end(WorkKind::Operation, long(dropped.size()));
    // Outside the lock: cancel() may call out, and dropped captures may themselves be waited for.
    for (auto& operation : dropped)
        operation->cancel();
    dropped.clear();
    for (auto& operation : cancelled)
        operation->cancel();
    cancelled.clear();

    bool onOwnWorker = false;
    for (auto& worker : stopped)
        onOwnWorker = onOwnWorker || worker.get_id() == std::this_thread::get_id();
    std::unique_lock lock(mutex);
    while (liveWorkers > (onOwnWorker ? 1 : 0)) {
        if (workerExited.wait_for(lock, std::chrono::milliseconds(5)) == std::cv_status::timeout
            && RunLoop::isMainThread()) {
            lock.unlock();
            RunLoop::main().runPostedTasks();
            lock.lock();
        }
    }
    lock.unlock();
    for (auto& worker : stopped) {
        // A queue stopped by one of its own operations cannot wait for that worker; it ends on
        // its own once the operation returns (it holds the state).
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else
            worker.join();
    }
}

void OperationQueue::State::reopen()
{
    std::lock_guard lock(mutex);
    stopping = false;
}

OperationQueue::OperationQueue(std::string name, int maxConcurrentOperationCount)
    : m_state(std::make_shared<State>(std::move(name), maxConcurrentOperationCount))
{
    Registry& all = registry();
    std::lock_guard lock(all.mutex);
    std::erase_if(all.queues, [](const auto& queue) { return queue.expired(); });
    all.queues.push_back(m_state);
}

OperationQueue::~OperationQueue()
{
    m_state->stop(false);
}

void OperationQueue::cancelAllOperations()
{
    std::deque<OperationRef> dropped;
    std::vector<OperationRef> running;
    {
        std::lock_guard lock(m_state->mutex);
        dropped.swap(m_state->waiting);
        WorkInProgress::end(WorkKind::Operation, long(dropped.size()));
        running = m_state->runningOperations;
        if (m_state->running == 0)
            m_state->allFinished.notify_all();
    }
    for (auto& operation : dropped)
        operation->cancel();
    for (auto& operation : running)
        operation->cancel();
}

void OperationQueue::shutDown()
{
    m_state->stop(true);
    m_state->reopen();
}

void OperationQueue::shutDownAll()
{
    // An operation still running in one queue may add to another that is done already: go round
    // again until a whole pass finds no worker left.
    for (int pass = 0; pass < 10; ++pass) {
        std::vector<std::shared_ptr<State>> queues;
        {
            Registry& all = registry();
            std::lock_guard lock(all.mutex);
            for (auto& weak : all.queues)
                if (auto queue = weak.lock())
                    queues.push_back(std::move(queue));
        }
        bool hadWorkers = false;
        for (auto& queue : queues) {
            {
                std::lock_guard lock(queue->mutex);
                hadWorkers = hadWorkers || queue->liveWorkers > 0 || !queue->waiting.empty();
            }
            queue->stop(true);
            queue->reopen();
        }
        if (!hadWorkers)
            return;
    }
}

namespace {

class BlockOperation final : public Operation {
public:
    explicit BlockOperation(std::function<void()> task) : m_task(std::move(task)) {}
    void start() override
    {
        setExecuting(true);
        if (!isCancelled())
            m_task();
        setExecuting(false);
        setFinished(true);
    }

private:
    std::function<void()> m_task;
};

} // namespace

void OperationQueue::addOperationWithBlock(std::function<void()> task)
{
    addOperation(std::make_shared<BlockOperation>(std::move(task)));
}

void OperationQueue::addOperation(OperationRef operation)
{
    if (!operation)
        return;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->stopping)
            return;
        m_state->waiting.push_back(std::move(operation));
        WorkInProgress::begin(WorkKind::Operation);
        m_state->growLocked(m_state);
    }
    m_state->workAvailable.notify_one();
}

const std::string& OperationQueue::name() const
{
    return m_state->name;
}

int OperationQueue::maxConcurrentOperationCount() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->width;
}

void OperationQueue::setMaxConcurrentOperationCount(int width)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->width = width;
        if (!m_state->stopping)
            m_state->growLocked(m_state);
    }
    m_state->workAvailable.notify_all();
}

std::size_t OperationQueue::operationCount() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->waiting.size() + static_cast<std::size_t>(m_state->running);
}

void OperationQueue::waitUntilAllOperationsAreFinished()
{
    std::unique_lock lock(m_state->mutex);
    m_state->allFinished.wait(lock, [&] {
        return m_state->stopping || (m_state->waiting.empty() && m_state->running == 0);
    });
}

OperationQueue& OperationQueue::globalHighPriority()
{
    // Never destroyed: its workers may be running when the process exits.
    static OperationQueue* queue = new OperationQueue("qxa.global.high-priority");
    return *queue;
}

} // namespace foundation
