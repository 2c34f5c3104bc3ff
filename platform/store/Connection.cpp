#include "platform/store/Connection.h"

#include "platform/store/CaseFolding.h"
#include "platform/store/StoreError.h"

#include <sqlite3.h>

namespace store {

namespace {

// SQLite counts every allocation under one process-wide mutex unless told not to; nothing here
// reads those counts. Set before the library's first use, which is why it runs as the program loads.
[[maybe_unused]] const bool MemoryStatisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

} // namespace

std::expected<std::unique_ptr<Connection>, foundation::Error>
Connection::open(const std::filesystem::path& file, Access access, double busySeconds)
{
    return open(file.string(), 0, access, busySeconds);
}

std::expected<std::unique_ptr<Connection>, foundation::Error>
Connection::openInMemory(std::string_view name, Access access, double busySeconds)
{
    // The memdb file system shares a database among the connections that name it with a "/".
    return open("file:/" + std::string(name) + "?vfs=memdb", SQLITE_OPEN_URI, access, busySeconds);
}

std::expected<std::unique_ptr<Connection>, foundation::Error>
Connection::open(const std::string& name, int openFlags, Access access, double busySeconds)
{
    // No SQLite mutexes: a connection is only ever used by one thread at a time.
    int flags = openFlags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READWRITE | (access == Access::ReadWrite ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    std::unique_ptr<Connection> connection(new Connection(db));
    if (code != SQLITE_OK)
        return std::unexpected(db ? connection->lastError() : makeError(ErrorCode::Database, "cannot open " + name));
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, static_cast<int>(busySeconds * 1000));
    // Case-insensitive predicates fold text in SQL exactly as they do in memory.
    if (!registerCaseFolding(db))
        return std::unexpected(connection->lastError());
    // A reader opens read-write (so it can join the write-ahead log) but may not write.
    if (access == Access::ReadOnly)
        if (auto done = connection->execute("PRAGMA query_only = ON"); !done)
            return std::unexpected(done.error());
    return connection;
}

Connection::~Connection()
{
    m_statements.clear(); // statements are finalized before their connection closes
    sqlite3_close(m_db);
}

Statement::Lease Connection::statement(const std::string& sql)
{
    return Statement::Lease(prepared(sql));
}

Statement* Connection::prepared(const std::string& sql)
{
    auto found = m_statements.find(sql);
    if (found != m_statements.end())
        return found->second.get();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr) != SQLITE_OK)
        return nullptr;
    auto& slot = m_statements[sql];
    slot = std::make_unique<Statement>(statement);
    return slot.get();
}

std::expected<void, foundation::Error> Connection::execute(const char* sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return std::unexpected(lastError());
    return {};
}

std::expected<std::string, foundation::Error> Connection::queryText(const char* sql, int rows)
{
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &prepared, nullptr) != SQLITE_OK)
        return std::unexpected(lastError());
    std::string text;
    int code = SQLITE_DONE; // no row asked for: nothing read, nothing failed
    for (int row = 0; row < rows && (code = sqlite3_step(prepared)) == SQLITE_ROW; ++row)
        if (auto column = sqlite3_column_text(prepared, 0))
            text += (row > 0 ? "; " : "") + std::string(reinterpret_cast<const char*>(column));
    if (code == SQLITE_ROW)
        code = SQLITE_DONE; // more rows than asked for
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        auto error = lastError();
        sqlite3_finalize(prepared);
        return std::unexpected(error);
    }
    sqlite3_finalize(prepared);
    return text;
}

int Connection::changes() const
{
    return sqlite3_changes(m_db);
}

int Connection::lastErrorCode() const
{
    return sqlite3_errcode(m_db) & 0xff;
}

foundation::Error Connection::lastError() const
{
    return makeError(ErrorCode::Database, sqlite3_errmsg(m_db));
}

void Connection::clearStatements()
{
    m_statements.clear();
}

void Connection::onLogCommit(std::function<void(int pages)> committed)
{
    m_logCommit = std::move(committed);
    if (!m_logCommit) {
        sqlite3_wal_autocheckpoint(m_db, DefaultCheckpointPages);
        return;
    }
    sqlite3_wal_hook(
        m_db,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<Connection*>(self)->m_logCommit(pages);
            return SQLITE_OK;
        },
        this);
}

std::expected<void, foundation::Error> Connection::checkpointPassively()
{
    if (sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
        return std::unexpected(lastError());
    return {};
}

} // namespace store
