/*
 * Wraps one prepared SQLite statement and translates between the store's values and SQLite's
 * column types. A use binds the parameters, steps through the rows, reads columns while a row is
 * current, and resets before the next run; the destructor finalizes the statement.
 */
#include "platform/store/Statement.h"

#include <sqlite3.h>

namespace store {

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

void Statement::bind(int index, const foundation::Value& value)
{
    using Type = foundation::Value::Type;
    switch (value.type()) {
    case Type::Bool:
    case Type::Integer:
        sqlite3_bind_int64(m_statement, index, value.integerValue());
        break;
    case Type::Real:
        sqlite3_bind_double(m_statement, index, value.doubleValue());
        break;
    case Type::String: {
        const std::string& text = *value.string();
        // SQLITE_TRANSIENT makes SQLite copy the text, so the value need not outlive this call.
        sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    case Type::Date:
        sqlite3_bind_double(m_statement, index, value.date()->timeIntervalSince1970());
        break;
    default: // the object layer never stores other types
        sqlite3_bind_null(m_statement, index);
        break;
    }
}

void Statement::bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(m_statement, index, value);
}

int Statement::step()
{
    return sqlite3_step(m_statement);
}

void Statement::reset()
{
    // Bindings stay: every use binds all parameters again, and kept buffers are reused.
    sqlite3_reset(m_statement);
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

foundation::Value Statement::value(int column, AttributeType type) const
{
    int stored = sqlite3_column_type(m_statement, column);
    if (stored == SQLITE_NULL)
        return {};
    switch (type) {
    case AttributeType::Text: {
        // The text is fetched before its length: the first call may convert the stored value to
        // UTF-8, and the byte count has to describe the converted text.
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return std::string(text, sqlite3_column_bytes(m_statement, column));
    }
    // The column can hold either form, so the stored type decides: 2.5 comes back as a double, 3
    // as an integer.
    case AttributeType::Number:
        if (stored == SQLITE_FLOAT)
            return sqlite3_column_double(m_statement, column);
        return static_cast<long long>(sqlite3_column_int64(m_statement, column));
    // Text that is no number would read as 0, the start of 1970, so other stored types give an
    // empty value.
    case AttributeType::Date:
        if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER)
            return {};
        return foundation::Date::fromTimeIntervalSince1970(sqlite3_column_double(m_statement, column));
    }
    return {};
}

} // namespace store
