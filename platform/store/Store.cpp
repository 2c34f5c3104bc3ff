/*
 * Opens a store, hands out its contexts and turns their pending changes into transactions. Opening
 * validates the model, prepares the file in openFile(), tries once more with a fresh file when the
 * first is unusable, and ends in finishOpening(). Saves go through the single connection m_writer;
 * the change writer and the checkpointer are built on a reference to it, so their work must end
 * before it closes. commit() joins a worker's changes with the main context's, then updates
 * contexts, change log and observers once the transaction has succeeded.
 */
#include "platform/store/Store.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/ChangeWriter.h"
#include "platform/store/Checkpointer.h"
#include "platform/store/Connection.h"
#include "platform/store/Context.h"
#include "platform/store/StoreError.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <sqlite3.h>
#include <system_error>

namespace store {

namespace {

constexpr double BusySeconds = 5;

// A failure that says the file itself is unusable, as opposed to busy, unreadable or full.
foundation::Error classify(const Connection& connection, foundation::Error error)
{
    // Reads the connection's last code, so call this before the connection runs anything else.
    // Other failures keep the code they came with.
    int code = connection.lastErrorCode();
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
        error.code = static_cast<long>(ErrorCode::UnusableFile);
    return error;
}

std::string utcStamp()
{
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix)
{
    // Adds to the full name instead of replacing the extension: "a.db" with "-wal" gives
    // "a.db-wal", the name SQLite itself uses for the companion file.
    return std::filesystem::path(file.string() + suffix);
}

foundation::Array texts(const std::vector<ObjectID>& ids)
{
    foundation::Array array;
    array.reserve(ids.size());
    for (const auto& id : ids)
        array.emplace_back(id.toString());
    return array;
}

// Stores opened so far, for closeAll(); open() may run on any thread. Never destroyed: stores
// may outlive static clean-up.
struct OpenStores {
    std::mutex mutex;
    std::vector<std::weak_ptr<Store>> stores;
};

OpenStores& openStores()
{
    static auto* registry = new OpenStores;
    return *registry;
}

} // namespace

// m_schema is built from *m_model, so m_model must stay declared before it: members are
// initialised in declaration order.
Store::Store(std::filesystem::path file, Model model)
    : m_file(std::move(file))
    , m_model(std::make_shared<const Model>(std::move(model)))
    , m_schema(*m_model)
{
}

Store::~Store()
{
    m_mainContext.reset(); // objects leave the context before the connection closes
    // The checkpointer and the change writer both work on *m_writer, so they go before it. After
    // close() some of these pointers are already null, and resetting them again does nothing.
    m_checkpointer.reset();
    m_changeWriter.reset();
    m_writer.reset();
}

std::expected<std::shared_ptr<Store>, foundation::Error> Store::open(std::filesystem::path file, Model model)
{
    if (auto valid = model.validate(); !valid) {
        foundation::logError("store::Store::open", valid.error().localizedDescription);
        return std::unexpected(valid.error());
    }
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);

    std::shared_ptr<Store> store(new Store(std::move(file), std::move(model)));
    auto opened = store->openFile();
    // One retry, and only for an unusable file; any other failure is reported with the file left
    // in place. The failed openFile() has already dropped its connection, so the file is closed
    // when it is renamed.
    if (!opened && opened.error().code == static_cast<long>(ErrorCode::UnusableFile)) {
        store->moveFileAside(opened.error());
        opened = store->openFile();
    }
    if (!opened) {
        foundation::logError("store::Store::open", "cannot open " + store->m_file.string() + ": " +
                                                       opened.error().localizedDescription);
        return std::unexpected(opened.error());
    }
    return finishOpening(std::move(store));
}

std::expected<std::shared_ptr<Store>, foundation::Error> Store::openInMemory(Model model)
{
    if (auto valid = model.validate(); !valid) {
        foundation::logError("store::Store::openInMemory", valid.error().localizedDescription);
        return std::unexpected(valid.error());
    }
    static std::atomic<unsigned> serial = 0;
    std::shared_ptr<Store> store(new Store({}, std::move(model)));
    // The name must be set before openFile(), because isInMemory() and connect() go by it. The
    // counter gives stores of one process different names, which keeps their records apart.
    store->m_memoryName = "qxa-store-" + std::to_string(++serial);
    if (auto opened = store->openFile(); !opened) {
        foundation::logError("store::Store::openInMemory", opened.error().localizedDescription);
        return std::unexpected(opened.error());
    }
    return finishOpening(std::move(store));
}

std::shared_ptr<Store> Store::finishOpening(std::shared_ptr<Store> store)
{
    store->m_changeWriter = std::make_unique<ChangeWriter>(*store->m_writer, store->m_schema);
    if (!store->isInMemory())
        store->m_checkpointer = std::make_unique<Checkpointer>(store->m_file, *store->m_writer);
    // The main context gets no owning pointer: the store owns it, and a pointer back would keep
    // both alive for ever. Worker contexts, owned by their threads, do get one.
    store->m_mainContext.reset(new Context(*store, nullptr));
    {
        std::lock_guard lock(openStores().mutex);
        auto& stores = openStores().stores;
        std::erase_if(stores, [](const auto& weak) { return weak.expired(); });
        stores.push_back(store);
    }
    return store;
}

std::expected<std::unique_ptr<Connection>, foundation::Error> Store::connect(Connection::Access access) const
{
    if (isInMemory())
        return Connection::openInMemory(m_memoryName, access, BusySeconds);
    return Connection::open(m_file, access, BusySeconds);
}

std::expected<void, foundation::Error> Store::openFile()
{
    auto opened = connect(Connection::Access::ReadWrite);
    if (!opened)
        return std::unexpected(opened.error());
    Connection& connection = **opened;
    // Write-ahead log: readers never wait for the writer, and a commit is all or nothing even
    // when the process dies in the middle of it.
    auto mode = connection.queryText("PRAGMA journal_mode = WAL");
    // Only a failed query stops the opening. A database in memory cannot keep a write-ahead log
    // and answers with another mode, which is accepted.
    if (!mode)
        return std::unexpected(classify(connection, mode.error()));
    if (auto done = connection.execute("PRAGMA synchronous = NORMAL"); !done)
        return std::unexpected(classify(connection, done.error()));
    auto check = connection.queryText("PRAGMA quick_check", 3);
    if (!check)
        return std::unexpected(classify(connection, check.error()));
    // A damaged file can still answer the query, with a description of the damage in place of
    // "ok", so this case sets the code itself instead of asking classify().
    if (*check != "ok")
        return std::unexpected(makeError(ErrorCode::UnusableFile, "quick check: " + *check));
    if (auto applied = m_schema.apply(connection); !applied)
        return std::unexpected(applied.error());
    m_writer = std::move(*opened);
    return {};
}

void Store::moveFileAside(const foundation::Error& reason)
{
    auto aside = withSuffix(m_file, ".corrupt-" + utcStamp());
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = withSuffix(m_file, ".corrupt-" + utcStamp() + "-" + std::to_string(n));
    std::error_code error;
    std::filesystem::rename(m_file, aside, error);
    // The log and journal go along under the new name, where SQLite looks for them. Left behind,
    // they would be taken as belonging to the fresh file.
    for (const char* companion : {"-wal", "-journal"}) {
        std::error_code ignored;
        if (std::filesystem::exists(withSuffix(m_file, companion)))
            std::filesystem::rename(withSuffix(m_file, companion), withSuffix(aside, companion), ignored);
    }
    std::error_code ignored;
    // The shared-memory file is only an index of the log, which SQLite can rebuild, so it is
    // deleted and not kept.
    std::filesystem::remove(withSuffix(m_file, "-shm"), ignored);
    foundation::logError("store::Store::open",
                         "cannot use " + m_file.string() + " (" + reason.localizedDescription + "); " +
                             (error ? "could not move it aside: " + error.message()
                                    : "moved it aside to " + aside.filename().string() + ", starting a fresh store"));
}

void Store::close()
{
    if (m_closed.exchange(true))
        return;
    // SQLite folds the log back and removes both files when its last connection closes; the
    // explicit checkpoint makes that hold even where a reader elsewhere is still open.
    if (m_checkpointer)
        m_checkpointer->stop();
    if (auto done = m_writer->execute("PRAGMA wal_checkpoint(TRUNCATE)"); !done)
        foundation::logError("store::Store::close", m_file.string() + ": " + done.error().localizedDescription);
    m_changeWriter.reset();
    m_writer.reset();
}

void Store::closeAll()
{
    std::vector<std::weak_ptr<Store>> stores;
    {
        std::lock_guard lock(openStores().mutex);
        // Taking the whole list out first means the lock is not held while the stores close. A
        // store opened meanwhile goes into the new list and is not closed here.
        stores.swap(openStores().stores);
    }
    for (auto& weak : stores)
        if (auto store = weak.lock())
            store->close();
}

Context& Store::mainContext()
{
    return *m_mainContext;
}

Context& Store::contextForCurrentThread()
{
    if (foundation::RunLoop::isMainThread())
        return *m_mainContext;
    // Each context keeps its store alive, so an entry never outlives the store it points to.
    thread_local std::vector<std::unique_ptr<Context>> contexts;
    for (const auto& context : contexts)
        if (&context->store() == this)
            return *context;
    // shared_from_this() needs a store held by a shared_ptr, which both factories provide. The
    // contexts go when the thread ends, so a worker may be the last to release the store.
    contexts.push_back(std::unique_ptr<Context>(new Context(*this, shared_from_this())));
    return *contexts.back();
}

std::filesystem::path Store::locate(std::string_view fileName, const std::vector<std::filesystem::path>& folders)
{
    for (const auto& folder : folders) {
        std::error_code ignored;
        // With the file only in the second of two folders, the second is returned; in neither, the
        // first. A folder that cannot be examined counts as not holding it.
        if (std::filesystem::exists(folder / fileName, ignored))
            return folder / fileName;
    }
    return folders.empty() ? std::filesystem::path(fileName) : folders.front() / fileName;
}

std::expected<void, foundation::Error> Store::commit(Context& saving)
{
    Context& main = *m_mainContext;
    bool worker = &saving != &main;
    // Looks at the saving context alone: a worker with nothing to save does not cause the main
    // context's changes to be written, and saving nothing succeeds even on a closed store.
    if (!saving.hasChanges())
        return {};
    if (!m_writer)
        return std::unexpected(makeError(ErrorCode::Database, "closed: " + m_file.string()));

    if (worker) {
        // Every other save has committed by now (they all run here): the worker's view is exact.
        saving.catchUp();
        // Checked before BEGIN, so there is nothing to roll back yet. One lost record refuses the
        // whole save, so the worker's other changes are not written either.
        if (auto lost = saving.takeConflicts(main); !lost.empty()) {
            std::string records;
            for (const auto& object : lost)
                records += (records.empty() ? "" : ", ") + object->objectID().toString();
            auto error = makeError(ErrorCode::Conflict, "changed records were deleted by another save: " + records);
            foundation::logLine("error = " + error.localizedDescription);
            return std::unexpected(std::move(error));
        }
    }

    // The rollback's own result is ignored, since after a failed BEGIN there is no transaction to
    // undo. In a main-thread save both names mean the same context, so abandonSave() must bear
    // being called twice.
    auto fail = [&](foundation::Error error) -> std::expected<void, foundation::Error> {
        (void)m_writer->execute("ROLLBACK");
        main.abandonSave();
        saving.abandonSave();
        foundation::logLine("error = " + error.localizedDescription);
        return std::unexpected(std::move(error));
    };
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // halfway through the records.
    if (auto begun = m_writer->execute("BEGIN IMMEDIATE"); !begun)
        return fail(begun.error());
    // The main context first, so that where both changed a value the saving worker's wins.
    ChangeSet mainWritten, workerWritten;
    if (auto written = m_changeWriter->write(main, mainWritten); !written)
        return fail(written.error());
    if (worker)
        if (auto written = m_changeWriter->write(saving, workerWritten); !written)
            return fail(written.error());
    if (auto committed = m_writer->execute("COMMIT"); !committed)
        return fail(committed.error());

    // The notice's lists of record addresses are built only when somebody observes it.
    auto& center = foundation::NotificationCenter::defaultCenter();
    const bool report = center.hasObservers(ContextDidSaveNotification, &main);
    // The contexts may treat their changes as saved only after COMMIT; until then fail() can still
    // abandon the save.
    auto saved = main.finishSave(report);
    main.invalidateRelations(mainWritten.unforeseen);
    if (worker) {
        main.absorb(saving, workerWritten);
        auto theirs = saving.finishSave(report);
        saving.invalidateRelations(workerWritten.unforeseen);
        saved.inserted.insert(saved.inserted.end(), theirs.inserted.begin(), theirs.inserted.end());
        saved.updated.insert(saved.updated.end(), theirs.updated.begin(), theirs.updated.end());
        saved.deleted.insert(saved.deleted.end(), theirs.deleted.begin(), theirs.deleted.end());
    }
    if (!mainWritten.empty())
        m_changeLog.append(&main, std::move(mainWritten));
    if (!workerWritten.empty())
        m_changeLog.append(&saving, std::move(workerWritten));
    if (!report)
        return {};
    foundation::Dictionary info{{InsertedObjectsKey, texts(saved.inserted)},
                                {UpdatedObjectsKey, texts(saved.updated)},
                                {DeletedObjectsKey, texts(saved.deleted)}};
    // Posted last, so an observer that reads or saves at once meets contexts and change log
    // already up to date.
    center.post(ContextDidSaveNotification, &main, std::move(info));
    return {};
}

} // namespace store
