/*
 * Turns a model into SQL text at construction, and creates or extends the matching tables in a
 * file. The statements sit in vectors that run parallel to the model's entities and their
 * relationships, so most accessors are plain lookups by model position; update() builds its text
 * per call because it depends on the mask. apply() has to succeed on a file before the statements
 * can count on their tables and columns.
 */
#include "platform/store/Schema.h"

#include "platform/store/Connection.h"
#include "platform/store/StoreError.h"

#include <set>
#include <sqlite3.h>

namespace store {

namespace {

// NUMERIC keeps whole numbers as integers and fractions as floating point, and Statement::value()
// reads back whichever was stored.
const char* columnType(AttributeType type)
{
    switch (type) {
    case AttributeType::Text: return "TEXT";
    case AttributeType::Number: return "NUMERIC";
    case AttributeType::Date: return "REAL";
    }
    return "";
}

// "<verb> INTO <table> (<columns>) VALUES (?, ...), (?, ...)" for each chunk size.
std::vector<std::string> multiRowInserts(const std::string& verb, const std::string& table, const std::string& columns,
                                         std::size_t width)
{
    // width must equal the number of names in columns. With width 3 a tuple is (?, ?, ?), so the
    // 32-row statement takes 96 parameters, bound row after row.
    std::string tuple = "(?";
    for (std::size_t i = 1; i < width; ++i)
        tuple += ", ?";
    tuple += ")";
    std::vector<std::string> statements;
    for (std::size_t rows : Schema::InsertChunks) {
        std::string sql = verb + " INTO " + table + " (" + columns + ") VALUES " + tuple;
        for (std::size_t i = 1; i < rows; ++i)
            sql += ", " + tuple;
        statements.push_back(std::move(sql));
    }
    return statements;
}

std::string selectList(const EntityDescription& entity)
{
    // The row number is column 0 and attribute i is column i + 1; whoever reads the rows depends
    // on this order.
    std::string list = "t.\"_pk\"";
    for (const auto& attribute : entity.attributes())
        list += ", t." + Schema::quote(attribute.name);
    return list;
}

} // namespace

// Doubling the mark keeps a name from ending its own quotes: a"b becomes "a""b".
std::string Schema::quote(std::string_view name, char mark)
{
    std::string quoted(1, mark);
    for (char c : name) {
        if (c == mark)
            quoted += mark;
        quoted += c;
    }
    return quoted + mark;
}

// Keeps a reference to the model, so the model has to outlive the schema.
Schema::Schema(const Model& model) : m_model(model)
{
    for (const auto& entity : model.entities()) {
        EntitySql sql;
        std::string table = quote(entity.name());
        sql.select = "SELECT " + selectList(entity) + " FROM " + table + " t";
        sql.selectRow = sql.select + " WHERE t.\"_pk\" = ?";
        sql.count = "SELECT COUNT(*) FROM " + table + " t";
        sql.deleteRow = "DELETE FROM " + table + " WHERE \"_pk\" = ?";
        // As AUTOINCREMENT numbers rows: a row number is never used twice, even after deletions.
        sql.nextRow = "SELECT max(ifnull((SELECT seq FROM sqlite_sequence WHERE name = " + quote(entity.name(), '\'') +
                      "), 0), ifnull((SELECT max(\"_pk\") FROM " + table + "), 0)) + 1";
        std::string columns = "\"_pk\"";
        for (const auto& attribute : entity.attributes())
            columns += ", " + quote(attribute.name);
        sql.insertRows = multiRowInserts("INSERT", table, columns, entity.attributes().size() + 1);

        for (std::size_t r = 0; r < entity.relationships().size(); ++r) {
            const auto& link = entity.link(r);
            const auto& destination = model.entities()[link.destination];
            std::string linkTable = quote(link.table);
            // One link table serves both directions: each side finds its own row in one column and
            // the partner's in the other.
            std::string self = link.isSource ? "\"src\"" : "\"dst\"";
            std::string other = link.isSource ? "\"dst\"" : "\"src\"";
            LinkSql linkSql;
            linkSql.members = "SELECT " + selectList(destination) + " FROM " + quote(destination.name()) + " t JOIN " +
                              linkTable + " l ON l." + other + " = t.\"_pk\" WHERE l." + self + " = ?";
            // Listing the columns as self, other lets callers bind this side's row first,
            // whichever column that is. A pair is the table's primary key, so OR IGNORE skips one
            // that is already linked.
            linkSql.insertRows = multiRowInserts("INSERT OR IGNORE", linkTable, self + ", " + other, 2);
            linkSql.remove = "DELETE FROM " + linkTable + " WHERE " + self + " = ? AND " + other + " = ?";
            linkSql.removeAll = "DELETE FROM " + linkTable + " WHERE " + self + " = ?";
            linkSql.unlinkAll = linkSql.removeAll + " RETURNING " + other;
            sql.links.push_back(std::move(linkSql));
        }
        m_entities.push_back(std::move(sql));
    }
}

// Bit i of the mask stands for attribute i: with attributes a, b and c, mask 5 sets a and c, and
// the row number is the third parameter. At least one bit must name an attribute, as an empty SET
// list is not valid SQL.
std::string Schema::update(std::size_t entity, std::uint64_t mask) const
{
    const auto& description = m_model.entities()[entity];
    std::string sql = "UPDATE " + quote(description.name()) + " SET ";
    bool first = true;
    for (std::size_t i = 0; i < description.attributes().size(); ++i)
        if (mask & (std::uint64_t(1) << i)) {
            sql += (first ? "" : ", ") + quote(description.attributes()[i].name) + " = ?";
            first = false;
        }
    return sql + " WHERE \"_pk\" = ?";
}

const std::string& Schema::members(std::size_t entity, std::size_t relationship) const
{
    return m_entities[entity].links[relationship].members;
}

// Statements are stored in the order of InsertChunks, so 32 rows give index 0, 8 give 1 and 1
// gives 2.
std::size_t Schema::chunkIndex(std::size_t rows)
{
    for (std::size_t i = 0; i < std::size(InsertChunks); ++i)
        if (InsertChunks[i] == rows)
            return i;
    return std::size(InsertChunks) - 1;
}

const std::string& Schema::insertRows(std::size_t entity, std::size_t rows) const
{
    return m_entities[entity].insertRows[chunkIndex(rows)];
}

const std::string& Schema::linkInsertRows(std::size_t entity, std::size_t relationship, std::size_t rows) const
{
    return m_entities[entity].links[relationship].insertRows[chunkIndex(rows)];
}

const std::string& Schema::linkDelete(std::size_t entity, std::size_t relationship) const
{
    return m_entities[entity].links[relationship].remove;
}

const std::string& Schema::linkDeleteAll(std::size_t entity, std::size_t relationship) const
{
    return m_entities[entity].links[relationship].removeAll;
}

const std::string& Schema::unlinkAll(std::size_t entity, std::size_t relationship) const
{
    return m_entities[entity].links[relationship].unlinkAll;
}

std::expected<void, foundation::Error> Schema::apply(Connection& connection) const
{
    // Any failure below leaves the file as it was: the whole change is one transaction.
    auto fail = [&](foundation::Error error) -> std::expected<void, foundation::Error> {
        // Read before the rollback, which may replace the connection's last error code.
        int code = connection.lastErrorCode();
        (void)connection.execute("ROLLBACK");
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
            error.code = static_cast<long>(ErrorCode::UnusableFile);
        return std::unexpected(std::move(error));
    };
    // IMMEDIATE takes the write lock at once, so a competing writer shows up here rather than
    // halfway through the changes.
    if (auto begun = connection.execute("BEGIN IMMEDIATE"); !begun)
        return fail(begun.error());

    // Both sides of a relationship name the same link table; the set lets the first side create it
    // and the second skip it.
    std::set<std::string> linkTables;
    for (const auto& entity : m_model.entities()) {
        std::string table = quote(entity.name());
        std::string create = "CREATE TABLE IF NOT EXISTS " + table + " (\"_pk\" INTEGER PRIMARY KEY AUTOINCREMENT";
        for (const auto& attribute : entity.attributes())
            create += ", " + quote(attribute.name) + " " + columnType(attribute.type);
        create += ")";
        if (auto done = connection.execute(create.c_str()); !done)
            return fail(done.error());

        // CREATE TABLE IF NOT EXISTS leaves an existing table untouched, so its real columns are
        // read to find which ones the model has added.
        std::set<std::string> existing;
        {
            // The table name is bound as a plain value here, so it must not be quoted.
            auto info = connection.statement("SELECT name FROM pragma_table_info(?)");
            if (!info)
                return fail(connection.lastError());
            info->bind(1, foundation::Value(entity.name()));
            while (info->step() == SQLITE_ROW)
                existing.insert(info->value(0, AttributeType::Text).stringValue());
        }
        // A table of the same name from elsewhere also gets past the CREATE; the missing row
        // number column gives it away.
        if (!existing.contains("_pk"))
            return fail(makeError(ErrorCode::UnusableFile, "table " + entity.name() + " was not made by this store"));
        for (const auto& attribute : entity.attributes()) {
            if (existing.contains(attribute.name))
                continue;
            // Records already in the table read NULL in the new column, which Statement::value()
            // returns as an empty value.
            std::string alter = "ALTER TABLE " + table + " ADD COLUMN " + quote(attribute.name) + " " +
                                columnType(attribute.type);
            if (auto done = connection.execute(alter.c_str()); !done)
                return fail(done.error());
        }
        // IF NOT EXISTS goes by name alone, so the name spells out the entity and its keys in
        // order: keys a and b on E give _idx_E.a.b.
        for (const auto& keys : entity.indexes()) {
            std::string name = "_idx_" + entity.name(), columns;
            for (const auto& key : keys) {
                name += "." + key;
                columns += (columns.empty() ? "" : ", ") + quote(key);
            }
            std::string index = "CREATE INDEX IF NOT EXISTS " + quote(name) + " ON " + table + " (" + columns + ")";
            if (auto done = connection.execute(index.c_str()); !done)
                return fail(done.error());
        }
        for (std::size_t r = 0; r < entity.relationships().size(); ++r) {
            const auto& link = entity.link(r);
            if (!linkTables.insert(link.table).second)
                continue;
            // The primary key starts with src and so serves lookups from that side; the index on
            // dst serves the other direction.
            std::string create = "CREATE TABLE IF NOT EXISTS " + quote(link.table) +
                                 " (\"src\" INTEGER NOT NULL, \"dst\" INTEGER NOT NULL, PRIMARY KEY (\"src\", \"dst\"))"
                                 " WITHOUT ROWID";
            std::string index = "CREATE INDEX IF NOT EXISTS " + quote(link.table + ".dst") + " ON " +
                                quote(link.table) + " (\"dst\")";
            if (auto done = connection.execute(create.c_str()); !done)
                return fail(done.error());
            if (auto done = connection.execute(index.c_str()); !done)
                return fail(done.error());
        }
    }
    if (auto committed = connection.execute("COMMIT"); !committed)
        return fail(committed.error());
    return {};
}

} // namespace store
