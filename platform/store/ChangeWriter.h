#pragma once
// Writes one context's unsaved changes into an open transaction: inserts (each new object learns
// its row, kept pending until the commit), updates of the changed columns only, link rows added
// and removed, and deletions with their link rows, and tells what it wrote as a ChangeSet. A
// changed to-one relationship first unlinks whatever partner the file holds, which may not be the
// one the context knew of, so that a record never has two. An update that finds no row fails with
// ErrorCode::Conflict. Main thread only, like every write.

#include "platform/foundation/Error.h"
#include "platform/store/ChangeLog.h"
#include "platform/store/Statement.h"

#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace store {

class Connection;
class Context;
class Object;
class Schema;

class ChangeWriter {
public:
    ChangeWriter(Connection& connection, const Schema& schema) : m_connection(connection), m_schema(schema) {}

    std::expected<void, foundation::Error> write(const Context& context, ChangeSet& written);

private:
    std::expected<void, foundation::Error> insertAll(const std::vector<std::shared_ptr<Object>>& objects);
    std::expected<std::int64_t, foundation::Error> nextRow(std::size_t entity);
    // Runs the statements that write `count` rows, the most rows to a statement: `bind` binds rows
    // [from, from + rows) to the statement for `rows` rows and hands it back.
    template<typename Bind> std::expected<void, foundation::Error> inChunks(std::size_t count, Bind bind);
    std::expected<void, foundation::Error> insertLinks();
    std::expected<void, foundation::Error> update(const Object& object);
    std::expected<void, foundation::Error> unlinkToOnes(const Object& object, ChangeSet& written);
    std::expected<void, foundation::Error> writeLinks(const Object& object, ChangeSet& written);
    std::expected<void, foundation::Error> remove(const Object& object);
    std::expected<void, foundation::Error> run(const std::string& sql, std::int64_t first, std::int64_t second = 0);
    // The statement of one of the schema's texts (which live as long as the schema), found by the
    // text's address: a merge runs thousands of them.
    Statement::Lease statement(const std::string& sql);
    const std::string& updateSql(std::size_t entity, std::uint64_t mask);

    Connection& m_connection;
    const Schema& m_schema;
    std::unordered_map<const std::string*, Statement*> m_statements;
    std::unordered_map<std::size_t, std::unordered_map<std::uint64_t, std::string>> m_updates;
    // Link rows to add, by entity and relationship: this side's row, then the partner's, for each.
    std::map<std::pair<std::size_t, std::size_t>, std::vector<std::int64_t>> m_addedLinks;
};

} // namespace store
