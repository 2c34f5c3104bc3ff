#pragma once
// One SQLite connection to a store file with its cache of prepared statements. A connection is
// used by one thread at a time: the store's writing connection by the main thread, each worker
// context's reading connection by its worker.

#include "platform/foundation/Error.h"
#include "platform/store/Statement.h"

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;

namespace store {

class Connection {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Opens (ReadWrite also creates) the file with a busy time-out of `busySeconds`. A ReadOnly
    // connection needs an existing file and is refused any write by SQLite itself.
    static std::expected<std::unique_ptr<Connection>, foundation::Error>
    open(const std::filesystem::path& file, Access access, double busySeconds);
    // The same for the database held in memory under `name`: every connection of the process that
    // opens the name shares it, and it is gone when the last one closes.
    static std::expected<std::unique_ptr<Connection>, foundation::Error>
    openInMemory(std::string_view name, Access access, double busySeconds);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The cached statement for this SQL text, prepared on first use; an empty lease on failure
    // (lastError() tells why).
    Statement::Lease statement(const std::string& sql);
    // The same statement unleased: the pointer stays valid until clearStatements() (hot paths keep
    // it instead of looking the text up again).
    Statement* prepared(const std::string& sql);

    // Runs SQL without results (pragmas, schema, transactions).
    std::expected<void, foundation::Error> execute(const char* sql);
    // The first column of the first `rows` rows of a query, as text joined by "; " ("" for none).
    std::expected<std::string, foundation::Error> queryText(const char* sql, int rows = 1);

    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    // SQLite's primary result code of the last failure, and the failure as an error value.
    int lastErrorCode() const;
    foundation::Error lastError() const;
    // Drops every cached statement (before the file underneath is replaced).
    void clearStatements();

    // The log size at which SQLite checkpoints by itself.
    static constexpr int DefaultCheckpointPages = 1000;
    // After each commit that wrote to the write-ahead log, calls `committed` with the log's size
    // in pages, in place of SQLite's own checkpoint inside the commit; empty gives that back.
    void onLogCommit(std::function<void(int pages)> committed);
    // Copies what it can of the write-ahead log back into the file, waiting for no reader or
    // writer; what it cannot copy yet stays for the next time.
    std::expected<void, foundation::Error> checkpointPassively();

private:
    explicit Connection(sqlite3* db) : m_db(db) {}
    static std::expected<std::unique_ptr<Connection>, foundation::Error>
    open(const std::string& name, int openFlags, Access access, double busySeconds);
    sqlite3* m_db;
    std::function<void(int pages)> m_logCommit;
    std::unordered_map<std::string, std::unique_ptr<Statement>> m_statements;
};

} // namespace store
