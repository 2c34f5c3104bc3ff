#pragma once
// A persistent object store: one SQLite file (write-ahead log, 5 s busy time-out) holding the
// records of a model, with the main context and one context per worker thread.
//
// Opening brings the file up to the model (new entities, attributes and relationships are added;
// records are kept). A file that is not a store (not SQLite, damaged, failing its quick check, or
// tables of another program) is renamed "<name>.corrupt-<timestamp>" with a log line, and a fresh
// store is made, so the program keeps running. Every save is one transaction: a process killed in
// the middle of one leaves the file as the last finished save left it. How contexts learn each
// other's saves, and which values win, is the merge rule in Context.h.
//
// After each successful write the main thread gets ContextDidSaveNotification from the default
// notification centre, sender the main context, user info "inserted", "updated" and "deleted":
// arrays of ObjectID::toString() texts of the records written.
//
// When no file can be used, openInMemory() gives a store with the same contexts and saves whose
// records live in memory only and are gone with the store.
//
// open() may run on any thread; mainContext() is for the main thread only; the rest is
// thread-safe. The store lives as long as its owner and any worker thread's context.

#include "platform/foundation/Error.h"
#include "platform/store/ChangeLog.h"
#include "platform/store/Connection.h"
#include "platform/store/Model.h"
#include "platform/store/Schema.h"

#include <atomic>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class ChangeWriter;
class Checkpointer;
class Context;

inline constexpr const char* ContextDidSaveNotification = "StoreContextDidSave";
inline constexpr const char* InsertedObjectsKey = "inserted";
inline constexpr const char* UpdatedObjectsKey = "updated";
inline constexpr const char* DeletedObjectsKey = "deleted";

class Store : public std::enable_shared_from_this<Store> {
public:
    static std::expected<std::shared_ptr<Store>, foundation::Error> open(std::filesystem::path file, Model model);
    // A store of its own in memory; its file() is empty.
    static std::expected<std::shared_ptr<Store>, foundation::Error> openInMemory(Model model);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The main thread's context.
    Context& mainContext();
    // The main context on the main thread; elsewhere the calling thread's own context, made on
    // first use and kept for the life of the thread.
    Context& contextForCurrentThread();

    // Main thread, once no worker uses the store any more (the program's way out): writes the log
    // back into the file and closes it, so no "-wal" or "-shm" file stays behind. Later fetches
    // and saves fail with an error.
    void close();
    bool isOpen() const { return !m_closed.load(); }
    // close() on every store still open.
    static void closeAll();

    const Model& model() const { return *m_model; }
    const std::filesystem::path& file() const { return m_file; }
    // Nothing of the store outlives it.
    bool isInMemory() const { return !m_memoryName.empty(); }

    // The first of `folders` that holds `fileName`, else the file in the first folder.
    static std::filesystem::path locate(std::string_view fileName, const std::vector<std::filesystem::path>& folders);

private:
    friend class Context;

    Store(std::filesystem::path file, Model model);
    // Opens the writing connection and brings the database up to the model.
    std::expected<void, foundation::Error> openFile();
    // A new connection to the store's file or memory.
    std::expected<std::unique_ptr<Connection>, foundation::Error> connect(Connection::Access access) const;
    // Everything open() and openInMemory() share once the writing connection is there.
    static std::shared_ptr<Store> finishOpening(std::shared_ptr<Store> store);
    void moveFileAside(const foundation::Error& reason);
    // Writes the main context's changes and, for a worker's save, the saving context's, in one
    // transaction. Main thread only.
    std::expected<void, foundation::Error> commit(Context& saving);

    std::filesystem::path m_file;
    std::string m_memoryName;
    std::shared_ptr<const Model> m_model;
    Schema m_schema;
    std::unique_ptr<Connection> m_writer;
    std::unique_ptr<Checkpointer> m_checkpointer; // a file store's, stopped before the writer closes
    std::unique_ptr<ChangeWriter> m_changeWriter;
    ChangeLog m_changeLog; // what each save wrote, for the worker contexts
    std::unique_ptr<Context> m_mainContext;
    std::atomic<bool> m_closed{false};
};

} // namespace store
