#pragma once
// Folds a store's write-ahead log back into its file on a thread of its own. SQLite would do it
// inside whichever commit takes the log past its limit, copying and syncing the whole log there;
// a store's commits run on the main thread, where that cost a frame. The fold is passive: it waits
// for no reader or writer, and what it cannot copy yet is copied by the next one.

#include <filesystem>
#include <memory>

namespace store {

class Connection;

class Checkpointer {
public:
    // Takes over the checkpoints of `writer`, which must outlive this object.
    Checkpointer(std::filesystem::path file, Connection& writer);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Waits for a running fold, starts no other and closes its connection, so that the last
    // connection to close can remove the log; the writer checkpoints by itself again.
    void stop();

private:
    struct Shared;
    // On the writer's thread, after each commit.
    void logCommitted(int pages);

    Connection& m_writer;
    std::shared_ptr<Shared> m_shared;
};

} // namespace store
