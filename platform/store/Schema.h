#pragma once
// The SQL shape of a model: one table per entity (a row number "_pk" and one column per
// attribute) and one link table per relationship pair, plus the statements the store runs on them.
// apply() brings an existing file up to the model: missing tables, columns and indexes are added
// and nothing is dropped, so a file written by an older model opens with all its records.
// Immutable after construction: safe on any thread.

#include "platform/foundation/Error.h"
#include "platform/store/Model.h"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class Connection;

class Schema {
public:
    explicit Schema(const Model& model);

    // Creates or extends the tables in one transaction. A file whose tables this model cannot use
    // (not made by this store) fails with ErrorCode::UnusableFile.
    std::expected<void, foundation::Error> apply(Connection& connection) const;

    // "SELECT t."_pk", t."a", ... FROM "E" t": rows in the column order readers expect.
    const std::string& select(std::size_t entity) const { return m_entities[entity].select; }
    const std::string& selectRow(std::size_t entity) const { return m_entities[entity].selectRow; }
    // The INSERT of `rows` rows at once (one of InsertChunks), each bound as its row number and
    // then its attributes in order: a save writes many rows to a statement.
    static constexpr std::size_t InsertChunks[] = {32, 8, 1};
    const std::string& insertRows(std::size_t entity, std::size_t rows) const;
    // The row number the table gives its next row: one past the highest it ever held.
    const std::string& nextRow(std::size_t entity) const { return m_entities[entity].nextRow; }
    const std::string& deleteRow(std::size_t entity) const { return m_entities[entity].deleteRow; }
    const std::string& count(std::size_t entity) const { return m_entities[entity].count; }
    // UPDATE of the attributes whose bits are set in `mask`, then the row number.
    std::string update(std::size_t entity, std::uint64_t mask) const;

    // Link statements of one relationship: its partners' rows, pairs added or a pair removed (bound
    // in this side's order), and every pair of one row of this side.
    const std::string& members(std::size_t entity, std::size_t relationship) const;
    // `rows` pairs (one of InsertChunks) added at once, each bound as this side's row, then the partner's.
    const std::string& linkInsertRows(std::size_t entity, std::size_t relationship, std::size_t rows) const;
    const std::string& linkDelete(std::size_t entity, std::size_t relationship) const;
    const std::string& linkDeleteAll(std::size_t entity, std::size_t relationship) const;
    // linkDeleteAll() that returns the partners' rows.
    const std::string& unlinkAll(std::size_t entity, std::size_t relationship) const;

    // A name as an SQL identifier ('"') or string literal ('\''), the mark doubled inside.
    static std::string quote(std::string_view name, char mark = '"');

private:
    struct LinkSql {
        std::string members, remove, removeAll, unlinkAll;
        std::vector<std::string> insertRows; // by chunk, as InsertChunks
    };
    struct EntitySql {
        std::string select, selectRow, nextRow, deleteRow, count;
        std::vector<std::string> insertRows; // by chunk, as InsertChunks
        std::vector<LinkSql> links;
    };
    static std::size_t chunkIndex(std::size_t rows);
    const Model& m_model;
    std::vector<EntitySql> m_entities;
};

} // namespace store
