/*
 * Moves checkpoints off the writer's thread. A commit that leaves the log long enough queues one
 * fold, which runs on a shared single-thread queue over a connection of its own. The queued work
 * holds Shared rather than the Checkpointer, so it may run after the Checkpointer is gone and then
 * finds `stopped` set.
 */
#include "platform/store/Checkpointer.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/store/Connection.h"

#include <atomic>
#include <mutex>

namespace store {

namespace {

// One thread folds the logs of every store of the process, one fold at a time.
foundation::OperationQueue& foldingQueue()
{
    // Never deleted, so the queue is still there for stores closed while the process exits.
    static auto* queue = new foundation::OperationQueue("qxa.store.checkpoint", 1);
    return *queue;
}

} // namespace

struct Checkpointer::Shared {
    std::filesystem::path file;
    std::atomic<bool> queued{false};
    std::mutex lock; // held while folding and by stop()
    bool stopped = false;
    std::unique_ptr<Connection> connection;

    void fold()
    {
        std::lock_guard held(lock);
        // Cleared before the copying starts, so a commit made during this fold can queue the next
        // one.
        queued.store(false);
        if (stopped)
            return;
        // Opened by the first fold and kept for later ones; after a failure it stays null and the
        // next fold tries again.
        if (!connection) {
            auto opened = Connection::open(file, Connection::Access::ReadWrite, 0);
            if (!opened) {
                foundation::logError("store::Checkpointer", file.string() + ": " + opened.error().localizedDescription);
                return;
            }
            // A connection learns that the file runs with a log when it first reads it.
            if (auto mode = (*opened)->queryText("PRAGMA journal_mode"); !mode || *mode != "wal") {
                foundation::logError("store::Checkpointer", file.string() + ": the file runs with no log");
                return;
            }
            connection = std::move(*opened);
        }
        if (auto folded = connection->checkpointPassively(); !folded)
            foundation::logError("store::Checkpointer", file.string() + ": " + folded.error().localizedDescription);
    }
};

Checkpointer::Checkpointer(std::filesystem::path file, Connection& writer)
    : m_writer(writer)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->file = std::move(file);
    // The callback holds a bare `this`, so the destructor has to go through stop(), which removes
    // it.
    m_writer.onLogCommit([this](int pages) { logCommitted(pages); });
}

Checkpointer::~Checkpointer()
{
    stop();
}

void Checkpointer::stop()
{
    {
        std::lock_guard held(m_shared->lock);
        if (m_shared->stopped)
            return;
        m_shared->stopped = true;
        m_shared->connection.reset();
    }
    // This touches the writer's connection, so stop() must not run while another thread is using
    // the writer.
    m_writer.onLogCommit(nullptr);
}

void Checkpointer::logCommitted(int pages)
{
    // The size is tested first, so a short log never sets `queued`; once it is set, further
    // commits add nothing until a fold begins.
    if (pages < Connection::DefaultCheckpointPages || m_shared->queued.exchange(true))
        return;
    foldingQueue().addOperationWithBlock([shared = m_shared] { shared->fold(); });
}

} // namespace store
