#pragma once
// Operations and named operation queues, as the platform runs them: a queue starts its operations
// in the order they were added, at most `maxConcurrentOperationCount` at once, each on a worker
// thread of the queue; an operation whose start() returns has finished and frees its slot.
// cancel() may be called from any thread (atomic flag); the operation reads it at its own checks.
// Worker threads live as long as their queue, so thread-local state (a store context) persists
// from one operation to the next on the same thread.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace foundation {

class Operation : public std::enable_shared_from_this<Operation> {
public:
    virtual ~Operation() = default;

    // Runs the operation; called by a queue on its worker thread, or directly by a caller.
    virtual void start() = 0;

    virtual void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }
    bool isExecuting() const { return m_executing.load(); }
    bool isFinished() const { return m_finished.load(); }

protected:
    void setExecuting(bool executing) { m_executing.store(executing); }
    void setFinished(bool finished) { m_finished.store(finished); }

private:
    friend class OperationQueue; // marks an operation finished when its start() returns
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_executing{false};
    std::atomic<bool> m_finished{false};
};
using OperationRef = std::shared_ptr<Operation>;

class OperationQueue {
public:
    static constexpr int DefaultWidth = -1; // the platform's default: as many as there are cores

    explicit OperationQueue(std::string name, int maxConcurrentOperationCount = DefaultWidth);
    ~OperationQueue(); // cancels nothing; waits for running operations, drops waiting ones
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    // Any thread. The queue holds the operation until it has run.
    void addOperation(OperationRef operation);
    // Any thread: an operation that runs `task` unless cancelled before it starts.
    void addOperationWithBlock(std::function<void()> task);

    const std::string& name() const;
    int maxConcurrentOperationCount() const;
    void setMaxConcurrentOperationCount(int width);

    // Operations waiting or running.
    std::size_t operationCount() const;
    // Blocks until every operation added so far has finished (tests; never on the main thread
    // while operations wait for it).
    void waitUntilAllOperationsAreFinished();

    // Drops the waiting operations and cancels the running ones.
    void cancelAllOperations();
    // Cancels every operation and joins the worker threads; the queue starts new ones for
    // operations added later. On the main thread it runs the tasks workers post meanwhile, so a
    // worker waiting in dispatchMainSync cannot hold it up.
    void shutDown();
    // shutDown() for every queue of the process, until none has a worker left. The program calls
    // it before leaving main: a worker still running while the libraries clean up at exit races
    // with them.
    static void shutDownAll();

    // The process-wide high-priority global queue (dispatchGlobal runs there too).
    static OperationQueue& globalHighPriority();

    struct State;
private:
    std::shared_ptr<State> m_state;
};

} // namespace foundation
