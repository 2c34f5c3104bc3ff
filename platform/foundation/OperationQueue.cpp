#include "platform/foundation/OperationQueue.h"

#include "platform/foundation/Log.h"

#include <algorithm>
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
    std::deque<OperationRef> waiting;
    int width;
    int running = 0;
    int idleWorkers = 0;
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
        }
    }

    void work();
};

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
            return;
        }
        OperationRef operation = std::move(waiting.front());
        waiting.pop_front();
        --idleWorkers;
        ++running;
        lock.unlock();

        finish(*operation, name);
        // An operation whose start() returned has finished, whether or not it said so.
        if (!operation->isFinished()) {
            operation->setExecuting(false);
            operation->setFinished(true);
        }
        operation.reset(); // released before the slot is given back

        lock.lock();
        --running;
        ++idleWorkers;
        if (waiting.empty() && running == 0)
            allFinished.notify_all();
        if (canStartLocked())
            workAvailable.notify_one();
    }
}

OperationQueue::OperationQueue(std::string name, int maxConcurrentOperationCount)
    : m_state(std::make_shared<State>(std::move(name), maxConcurrentOperationCount))
{
}

OperationQueue::~OperationQueue()
{
    std::deque<OperationRef> dropped;
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
        dropped.swap(m_state->waiting);
        workers.swap(m_state->workers);
    }
    m_state->workAvailable.notify_all();
    m_state->allFinished.notify_all();
    dropped.clear(); // outside the lock, and before waiting: their captures may be waited for
    for (auto& worker : workers) {
        // A queue destroyed by one of its own operations cannot wait for itself; that worker
        // ends on its own once the operation returns (it holds the state).
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else
            worker.join();
    }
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
