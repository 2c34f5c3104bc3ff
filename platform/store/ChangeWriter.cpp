/*
 * Turns a context's lists of inserted, updated and deleted objects into SQL statements, in the one
 * order that write() fixes. Links pass through two stages: writeLinks deletes the removed ones at
 * once and gathers the added ones in m_addedLinks, which insertLinks then writes in bulk. Rows and
 * links go out through inChunks, several to a statement. Each step returns the first error it
 * meets, and write() passes it straight on.
 */
#include "platform/store/ChangeWriter.h"

#include "platform/store/Connection.h"
#include "platform/store/Context.h"
#include "platform/store/Object.h"
#include "platform/store/Schema.h"
#include "platform/store/StoreError.h"

#include <algorithm>
#include <map>
#include <vector>

#include <sqlite3.h>

namespace store {

// On failure, the statements already run stay in the caller's transaction and `written` is left
// partly filled, so neither describes a whole save. Pairs left in m_addedLinks by a failed call
// are dropped at the start of the next.
std::expected<void, foundation::Error> ChangeWriter::write(const Context& context, ChangeSet& written)
{
    // Links after inserts (both ends need their rows) and after every to-one unlink (a new link
    // may come from the other side), deletions last (they take their links along).
    m_addedLinks.clear();
    if (auto done = insertAll(context.m_inserted); !done)
        return done;
    // An object can be in this list for its links alone; its mask is then 0 and there is no column
    // to set.
    for (const auto& object : context.m_updated)
        if (!object->m_deleted && object->m_changedAttributes) {
            if (auto done = update(*object); !done)
                return done;
            written.updated.push_back({object->entity().modelIndex(), object->m_row});
        }
    // Inserted objects need no unlinking, as their rows were only made in this call.
    for (const auto& object : context.m_updated)
        if (!object->m_deleted)
            if (auto done = unlinkToOnes(*object, written); !done)
                return done;
    for (const auto* list : {&context.m_inserted, &context.m_updated})
        for (const auto& object : *list)
            if (!object->m_deleted)
                if (auto done = writeLinks(*object, written); !done)
                    return done;
    if (auto done = insertLinks(); !done)
        return done;
    for (const auto& object : context.m_deleted) {
        if (auto done = remove(*object); !done)
            return done;
        written.deleted.push_back({object->entity().modelIndex(), object->m_row});
    }
    return {};
}

std::expected<void, foundation::Error> ChangeWriter::insertAll(const std::vector<ObjectRef>& objects)
{
    // Grouped by entity because one insert statement serves one entity; within a group the objects
    // keep their order.
    std::map<std::size_t, std::vector<Object*>> byEntity;
    for (const auto& object : objects)
        byEntity[object->entity().modelIndex()].push_back(object.get());
    for (const auto& [entity, inserted] : byEntity) {
        // Numbered here as the table would number them, so that many rows go in one statement.
        auto first = nextRow(entity);
        if (!first)
            return std::unexpected(first.error());
        // If nextRow gives 41, three objects get 41, 42 and 43. All rows are numbered before the
        // first link is gathered, so two new objects can be linked to each other.
        for (std::size_t i = 0; i < inserted.size(); ++i)
            inserted[i]->m_pendingRow = *first + std::int64_t(i);
        auto written = inChunks(inserted.size(), [&](std::size_t from, std::size_t rows) -> Statement::Lease {
            auto insert = statement(m_schema.insertRows(entity, rows));
            if (!insert)
                return insert;
            // Parameters count on across the rows: with three values to an object, the first takes
            // 1 to 4 (its row, then the values) and the second 5 to 8.
            int parameter = 1;
            for (std::size_t i = from; i < from + rows; ++i) {
                const Object& object = *inserted[i];
                insert->bind(parameter++, object.m_pendingRow);
                for (const auto& value : object.m_values)
                    insert->bind(parameter++, value);
            }
            return insert;
        });
        if (!written)
            return written;
    }
    return {};
}

std::expected<std::int64_t, foundation::Error> ChangeWriter::nextRow(std::size_t entity)
{
    auto query = statement(m_schema.nextRow(entity));
    if (!query || query->step() != SQLITE_ROW)
        return std::unexpected(m_connection.lastError());
    return query->integer(0);
}

std::expected<void, foundation::Error> ChangeWriter::insertLinks()
{
    for (const auto& [key, pairs] : m_addedLinks) {
        const auto [entity, relationship] = key;
        // The list holds two numbers for each link, hence the halving. For from = 1 and rows = 2,
        // elements 2 to 5 are bound to parameters 1 to 4.
        auto written = inChunks(pairs.size() / 2, [&](std::size_t from, std::size_t rows) -> Statement::Lease {
            auto insert = statement(m_schema.linkInsertRows(entity, relationship, rows));
            if (!insert)
                return insert;
            for (std::size_t i = 0; i < 2 * rows; ++i)
                insert->bind(int(i) + 1, pairs[2 * from + i]);
            return insert;
        });
        if (!written)
            return written;
    }
    m_addedLinks.clear();
    return {};
}

template<typename Bind>
std::expected<void, foundation::Error> ChangeWriter::inChunks(std::size_t count, Bind bind)
{
    // Takes the first chunk size that still fits, so InsertChunks has to run from large to small
    // for the fewest statements; when none fits, one row goes alone. Were the sizes 100 and 10, 23
    // rows would go as 10, 10, 1, 1, 1. A count of 0 runs nothing.
    for (std::size_t from = 0; from < count;) {
        std::size_t rows = 1;
        for (std::size_t chunk : Schema::InsertChunks)
            if (chunk <= count - from) {
                rows = chunk;
                break;
            }
        auto statement = bind(from, rows);
        if (!statement || statement->step() != SQLITE_DONE)
            return std::unexpected(m_connection.lastError());
        from += rows;
    }
    return {};
}

Statement::Lease ChangeWriter::statement(const std::string& sql)
{
    // The connection owns the statement and this map only points to it, so an entry is good only
    // while the connection keeps that statement. A failed preparation leaves null here and is
    // tried again on the next call.
    auto& known = m_statements[&sql];
    if (!known)
        known = m_connection.prepared(sql);
    return Statement::Lease(known);
}

const std::string& ChangeWriter::updateSql(std::size_t entity, std::uint64_t mask)
{
    // The reference stays valid as the maps grow, since unordered_map does not move its elements.
    // statement() relies on that, because it looks texts up by address.
    auto& sql = m_updates[entity][mask];
    if (sql.empty())
        sql = m_schema.update(entity, mask);
    return sql;
}

std::expected<void, foundation::Error> ChangeWriter::update(const Object& object)
{
    // Bit i stands for m_values[i]. A mask of binary 101 binds values 0 and 2 to parameters 1 and
    // 2, and the row to 3.
    std::uint64_t mask = object.m_changedAttributes;
    auto update = statement(updateSql(object.entity().modelIndex(), mask));
    if (!update)
        return std::unexpected(m_connection.lastError());
    int parameter = 1;
    for (std::size_t i = 0; i < object.m_values.size(); ++i)
        if (mask & (std::uint64_t(1) << i))
            update->bind(parameter++, object.m_values[i]);
    update->bind(parameter, object.m_row);
    if (update->step() != SQLITE_DONE)
        return std::unexpected(m_connection.lastError());
    // The statement succeeded but matched no row, so the record has gone from the file since the
    // context read it.
    if (m_connection.changes() == 0)
        return std::unexpected(makeError(ErrorCode::Conflict, object.objectID().toString() + " is no longer stored"));
    return {};
}

std::expected<void, foundation::Error> ChangeWriter::unlinkToOnes(const Object& object, ChangeSet& written)
{
    const auto& entity = object.entity();
    for (std::size_t r = 0; r < object.m_relations.size(); ++r) {
        const auto& relation = object.m_relations[r];
        if (!relation.replaced)
            continue;
        auto unlink = statement(m_schema.unlinkAll(entity.modelIndex(), r));
        if (!unlink)
            return std::unexpected(m_connection.lastError());
        unlink->bind(1, object.m_row);
        const auto& link = entity.link(r);
        int code;
        // Each row returned is a partner the file held. If the context replaced 7 with 9 but the
        // file held 12, then 12 is in neither list and is reported as unforeseen, under the
        // inverse relationship.
        while ((code = unlink->step()) == SQLITE_ROW) {
            std::int64_t partner = unlink->integer(0);
            auto known = [partner](const std::vector<Object*>& list) {
                return std::any_of(list.begin(), list.end(), [partner](const Object* o) { return o->savedRow() == partner; });
            };
            if (link.inverse && !known(relation.removed) && !known(relation.added))
                written.unforeseen.push_back({link.destination, partner, *link.inverse});
        }
        if (code != SQLITE_DONE)
            return std::unexpected(m_connection.lastError());
    }
    return {};
}

std::expected<void, foundation::Error> ChangeWriter::writeLinks(const Object& object, ChangeSet& written)
{
    const auto& entity = object.entity();
    for (std::size_t r = 0; r < object.m_relations.size(); ++r) {
        const auto& relation = object.m_relations[r];
        if (relation.added.empty() && relation.removed.empty())
            continue;
        const auto& link = entity.link(r);
        // Records new in this save are in no other context.
        if (!object.m_inserted)
            written.relations.push_back({entity.modelIndex(), object.m_row, r});
        if (!link.isSource) // the pair's other side writes it
            continue;
        // A partner without a row cannot have a stored link. The check also keeps 0 from reaching
        // run(), which takes it to mean that there is no second parameter.
        for (const Object* partner : relation.removed)
            if (partner->savedRow() > 0)
                if (auto done = run(m_schema.linkDelete(entity.modelIndex(), r), object.savedRow(), partner->savedRow()); !done)
                    return done;
        auto& added = m_addedLinks[{entity.modelIndex(), r}]; // written after every removal
        // A partner being deleted gets no link, as its row goes later in the same write.
        for (const Object* partner : relation.added)
            if (!partner->m_deleted && partner->savedRow() > 0) {
                added.push_back(object.savedRow());
                added.push_back(partner->savedRow());
            }
    }
    return {};
}

// Unlike update(), this does not look at changes(), so a record that is already gone is no
// conflict.
std::expected<void, foundation::Error> ChangeWriter::remove(const Object& object)
{
    const auto& entity = object.entity();
    if (auto done = run(m_schema.deleteRow(entity.modelIndex()), object.m_row); !done)
        return done;
    // Every relationship is cleared, whichever side is the source, so that no link row names the
    // deleted record.
    for (std::size_t r = 0; r < entity.relationships().size(); ++r)
        if (auto done = run(m_schema.linkDeleteAll(entity.modelIndex(), r), object.m_row); !done)
            return done;
    return {};
}

std::expected<void, foundation::Error> ChangeWriter::run(const std::string& sql, std::int64_t first, std::int64_t second)
{
    auto statement = this->statement(sql);
    if (!statement)
        return std::unexpected(m_connection.lastError());
    statement->bind(1, first);
    if (second)
        statement->bind(2, second);
    if (statement->step() != SQLITE_DONE)
        return std::unexpected(m_connection.lastError());
    return {};
}

} // namespace store
