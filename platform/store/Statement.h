#pragma once
// One prepared SQLite statement, kept in its connection's cache and reused. Used on the thread of
// its connection only. Take it through a Statement::Lease: the lease resets the statement when it
// goes, so no finished read keeps an old snapshot of the file open.

#include "platform/foundation/Value.h"
#include "platform/store/EntityDescription.h"

#include <cstdint>
#include <utility>

struct sqlite3_stmt;

namespace store {

class Statement {
public:
    explicit Statement(sqlite3_stmt* statement) : m_statement(statement) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1. Numbers go in as integers (booleans as 0/1) or reals, dates as
    // seconds since 1970, null as NULL.
    void bind(int index, const foundation::Value& value);
    void bind(int index, std::int64_t value);

    // SQLITE_ROW, SQLITE_DONE or the error code.
    int step();
    void reset();

    std::int64_t integer(int column) const;
    // The column read back as a value of the attribute's type (NULL as the null value).
    foundation::Value value(int column, AttributeType type) const;

    class Lease {
    public:
        explicit Lease(Statement* statement = nullptr) : m_statement(statement) {}
        ~Lease() { if (m_statement) m_statement->reset(); }
        Lease(Lease&& other) noexcept : m_statement(std::exchange(other.m_statement, nullptr)) {}
        Lease& operator=(Lease&&) = delete;
        Statement* operator->() const { return m_statement; }
        Statement& operator*() const { return *m_statement; }
        explicit operator bool() const { return m_statement != nullptr; }

    private:
        Statement* m_statement;
    };

private:
    sqlite3_stmt* m_statement;
};

} // namespace store
