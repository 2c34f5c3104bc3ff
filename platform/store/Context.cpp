/*
 * Keeps the objects one thread works with, registered by entity and row so that a record has one
 * object per context, and merges rows read from the store file with changes not yet saved. Reads
 * run through a connection and registerRow(), while edits gather in three lists and in each
 * relation's added and removed partners until save() hands the context to the store's commit on
 * the main thread. A worker context first runs catchUp() to learn what other saves wrote, whereas
 * the main one relies on being told by absorb(). Object state is changed without locks, so a
 * context belongs to one thread.
 */
#include "platform/store/Context.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/Connection.h"
#include "platform/store/Statement.h"
#include "platform/store/Store.h"
#include "platform/store/StoreError.h"
#include "platform/store/ValueOrder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <unordered_set>
#include <sqlite3.h>

namespace store {

namespace {

// Temporary identities are unique in the process, so one never resolves in the wrong context.
std::atomic<std::int64_t> s_nextTemporaryRow{-1};

bool contains(const std::vector<Object*>& list, const Object* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

// Keeps a partner list free of duplicates by a linear search, so the cost grows with the length of
// the list.
void addOnce(std::vector<Object*>& list, Object* object)
{
    if (!contains(list, object))
        list.push_back(object);
}

// Persistent rows in order, then unsaved objects in the order they were made: SQL's tie order.
std::int64_t tieOrder(const Object& object)
{
    auto id = object.objectID().row();
    // Temporary rows count downwards, so subtracting one makes later objects larger: row -1 gives
    // half the maximum plus 1, row -2 gives half the maximum plus 2. Both land far above ordinary
    // persistent rows, and halving the maximum leaves room so that the subtraction does not
    // overflow.
    return id > 0 ? id : std::numeric_limits<std::int64_t>::max() / 2 - id;
}

// Hands the error back after logging it, so that a caller can log and return in one expression.
foundation::Error logged(const char* method, foundation::Error error)
{
    foundation::logError(method, error.localizedDescription);
    return error;
}

} // namespace

// A context made without `keepAlive` is the main one; a worker's holds the store alive through it.
// There is one identity map per entity, indexed by modelIndex(). The seen generation starts at the
// present one, because an empty context has nothing that earlier saves could have made stale.
Context::Context(Store& store, std::shared_ptr<Store> keepAlive)
    : m_store(store)
    , m_keepAlive(std::move(keepAlive))
    , m_isMain(!m_keepAlive)
    , m_registered(store.model().entities().size())
    , m_seenGeneration(store.m_changeLog.generation())
{
}

Context::~Context()
{
    // Objects may outlive the context in other hands, so they are detached here and not left with
    // a pointer to a destroyed context.
    reset();
}

// The main context reads through the store's writing connection, a worker through a read-only one
// of its own, opened on first need. Null means that no connection can be had, and callers must
// check for it; a failed opening is tried again at the next call.
Connection* Context::connection()
{
    if (m_isMain)
        return m_store.m_writer.get();
    if (!m_store.isOpen())
        return nullptr; // closed for good: a reader would bring the log files back
    if (!m_reader) {
        auto opened = m_store.connect(Connection::Access::ReadOnly);
        if (!opened) {
            logged("store::Context::connection", opened.error());
            return nullptr;
        }
        m_reader = std::move(*opened);
    }
    return m_reader.get();
}

void Context::attach(Object& object, const EntityDescription& entity, std::int64_t row)
{
    object.m_context = this;
    // This shared pointer points at one entity but shares ownership of the whole model, so an
    // object that outlives its context can still use its description.
    object.m_entity = std::shared_ptr<const EntityDescription>(m_store.m_model, &entity);
    object.m_row = row;
    // Values and relations are addressed by the index of the attribute or relationship in the
    // entity, so both lists must have their full size before anything touches them.
    object.m_values.assign(entity.attributes().size(), foundation::Value());
    object.m_relations.assign(entity.relationships().size(), Object::Relation());
}

// Cuts the object off from the context but keeps its row, entity and attribute values, so a holder
// can still read them. The emptied relation list also serves as a mark: forget() and
// invalidateRelation() check for it before they index into it.
void Context::detach(Object& object)
{
    object.m_context = nullptr;
    object.m_relations.clear();
    object.m_inserted = false;
    object.m_changed = false;
    object.m_changedAttributes = 0;
    object.m_pendingRow = 0;
}

// Turns the statement's current row into the context's one object for it, making and registering
// the object if the row is new here. Column 0 must be the row's key and the attributes must follow
// in model order, so attribute 0 is read from column 1. Null means the record is deleted in this
// context, and callers leave it out.
ObjectRef Context::registerRow(const EntityDescription& entity, const Statement& row)
{
    auto& registered = m_registered[entity.modelIndex()];
    std::int64_t id = row.integer(0);
    ObjectRef object;
    if (auto found = registered.find(id); found != registered.end()) {
        object = found->second;
        if (object->m_deleted)
            return nullptr;
        // Unsaved values win over what the file holds; the main context's objects are kept
        // current by every save (as objectWithID() relies on), so only a worker's are read again.
        if (object->hasChanges() || m_isMain)
            return object;
    } else {
        object = entity.makeObject();
        attach(*object, entity, id);
        registered.emplace(id, object);
    }
    const auto& attributes = entity.attributes();
    for (std::size_t i = 0; i < attributes.size(); ++i)
        object->m_values[i] = row.value(static_cast<int>(i) + 1, attributes[i].type);
    return object;
}

ObjectRef Context::insert(std::string_view entityName)
{
    const EntityDescription* entity = m_store.model().entity(entityName);
    if (!entity) {
        foundation::logError("store::Context::insert", "no entity \"" + std::string(entityName) + "\"");
        return nullptr;
    }
    ObjectRef object = entity->makeObject();
    // fetch_sub returns the value before the subtraction, so the first object made in the process
    // gets row -1 and the next -2. The counter is atomic because contexts on different threads
    // draw from it.
    attach(*object, *entity, s_nextTemporaryRow.fetch_sub(1));
    object->m_inserted = true;
    for (auto& relation : object->m_relations)
        relation.loaded = true; // a new object has no partners in the file
    m_registered[entity->modelIndex()].emplace(object->m_row, object);
    m_inserted.push_back(object);
    return object;
}

// The flag keeps an object from entering the updated list twice, and an inserted object is written
// whole anyway, so it never enters. An object deleted later stays in this list, which is why
// readers of the list also test m_deleted.
void Context::noteChanged(Object& object)
{
    if (object.m_inserted || object.m_changed)
        return;
    object.m_changed = true;
    m_updated.push_back(object.shared_from_this());
}

// Tells whether the file alone can answer a question about this entity: one inserted, updated or
// deleted object of it is enough to say no.
bool Context::hasPendingChanges(std::size_t entity) const
{
    auto ofEntity = [entity](const ObjectRef& object) { return object->entity().modelIndex() == entity; };
    return std::any_of(m_inserted.begin(), m_inserted.end(), ofEntity) ||
           std::any_of(m_updated.begin(), m_updated.end(), ofEntity) ||
           std::any_of(m_deleted.begin(), m_deleted.end(), ofEntity);
}

// A predicate may test attributes of related records. This asks whether an entity it reaches that
// way has unsaved changes, in which case SQL would judge by outdated partners.
bool Context::hasPendingPartnerChanges(const Predicate& predicate, const EntityDescription& entity) const
{
    std::vector<std::size_t> partners;
    predicate.collectPartnerEntities(entity, partners);
    return std::any_of(partners.begin(), partners.end(), [this](std::size_t partner) { return hasPendingChanges(partner); });
}

void Context::deleteObject(const ObjectRef& object)
{
    catchUp(); // the cascade follows the partners the file holds now
    deleteTree(object);
}

// Deletes the object and then, recursively, the partners its cascading relationships hold. Null,
// foreign and already deleted objects are passed over, which also ends the recursion when two
// records cascade to each other.
void Context::deleteTree(const ObjectRef& object)
{
    if (!object || object->m_context != this || object->m_deleted)
        return;
    const auto& entity = object->entity();
    // The partners are gathered before forget() empties the relations, and as owning references,
    // since deleting one may remove the identity map's hold on another.
    std::vector<ObjectRef> cascade;
    for (std::size_t r = 0; r < entity.relationships().size(); ++r)
        if (entity.relationships()[r].deleteRule == DeleteRule::Cascade && loadRelation(*object, r))
            for (Object* member : object->m_relations[r].members)
                cascade.push_back(member->shared_from_this());

    forget(*object);
    object->m_deleted = true;
    if (object->m_inserted) {
        // Never written: it simply goes.
        std::erase(m_inserted, object);
        m_registered[entity.modelIndex()].erase(object->m_row);
        detach(*object);
    } else {
        // Stays registered until the save, so that fetches leave its row out.
        m_deleted.push_back(object);
    }
    for (const auto& member : cascade)
        deleteTree(member);
}

// Removes the object from the partners' lists in memory by going through every registered object
// of each destination entity that has an inverse. The partners are not marked as changed by this,
// so the deletion alone does not put them into the updated list.
void Context::forget(Object& object)
{
    const auto& entity = object.entity();
    for (std::size_t r = 0; r < entity.relationships().size(); ++r) {
        const auto& link = entity.link(r);
        if (link.inverse)
            for (auto& [row, partner] : m_registered[link.destination]) {
                // A detached object has no relation slots left to index.
                if (partner->m_relations.empty())
                    continue;
                auto& relation = partner->m_relations[*link.inverse];
                std::erase(relation.members, &object);
                std::erase(relation.added, &object);
                std::erase(relation.removed, &object);
            }
        // Marked as loaded and empty, so that a later read does not bring the partners back from
        // the file.
        object.m_relations[r] = Object::Relation{true, {}, {}, {}};
    }
}

// Builds the partner list from the file's rows, less the partners removed here, plus those added
// here. With rows 1, 2 and 3 in the file, 2 removed and 7 added, the members become 1, 3 and 7. It
// returns at once when the list is loaded, and false leaves the relation unloaded, so the next use
// tries again.
bool Context::loadRelation(Object& object, std::size_t relationship)
{
    auto& relation = object.m_relations[relationship];
    if (relation.loaded)
        return true;
    const auto& entity = object.entity();
    const auto& destination = m_store.model().entities()[entity.link(relationship).destination];
    Connection* db = connection();
    if (!db)
        return false;
    // Members are collected apart and moved in only at the end, so a query that fails halfway
    // leaves no partial list behind. The inner block gives the statement's lease back as soon as
    // the rows are read.
    std::vector<Object*> members;
    {
        auto statement = db->statement(m_store.m_schema.members(entity.modelIndex(), relationship));
        if (!statement) {
            logged("store::Context::loadRelation", db->lastError());
            return false;
        }
        statement->bind(1, object.m_row);
        int code;
        while ((code = statement->step()) == SQLITE_ROW)
            if (auto partner = registerRow(destination, *statement))
                if (!contains(relation.removed, partner.get()))
                    members.push_back(partner.get());
        if (code != SQLITE_DONE) {
            logged("store::Context::loadRelation", db->lastError());
            return false;
        }
    }
    // An added partner may already have come from the file, so it is put in only if it is not
    // there yet.
    for (Object* added : relation.added)
        if (!added->m_deleted)
            addOnce(members, added);
    relation.members = std::move(members);
    relation.loaded = true;
    return true;
}

// Checks a partner before relate() stores it: relations hold plain pointers, which stay valid only
// for objects kept by this same context. The first rule broken is logged and the link is then not
// made.
bool Context::accepts(const Object& object, std::size_t relationship, const Object& other) const
{
    const auto& entity = object.entity();
    const char* problem = nullptr;
    if (other.m_context != this)
        problem = " partner is not in the same context";
    else if (other.m_deleted)
        problem = " partner is deleted";
    else if (other.entity().modelIndex() != entity.link(relationship).destination)
        problem = " partner is of the wrong entity";
    if (problem)
        foundation::logError("store::Object", entity.name() + "." + entity.relationships()[relationship].name + problem);
    return problem == nullptr;
}

// Connects two objects and keeps to-one sides at one partner. If A points to B and C is held by D,
// relating A to C first unlinks A from B and D from C, then links A and C. Both sides must be
// freed before link(), or the new partner would be found among the ones to remove or a second one
// would remain.
void Context::relate(Object& object, std::size_t relationship, Object* other)
{
    if (!other || !accepts(object, relationship, *other))
        return;
    const auto& entity = object.entity();
    if (entity.relationships()[relationship].cardinality == Cardinality::ToOne && loadRelation(object, relationship))
        for (Object* current : std::vector<Object*>(object.m_relations[relationship].members))
            if (current != other)
                unlink(object, relationship, *current);
    if (auto inverse = entity.link(relationship).inverse;
        inverse && other->entity().relationships()[*inverse].cardinality == Cardinality::ToOne &&
        loadRelation(*other, *inverse))
        for (Object* current : std::vector<Object*>(other->m_relations[*inverse].members))
            if (current != &object)
                unlink(*other, *inverse, *current);
    link(object, relationship, *other);
    // Flags a to-one relation as replaced only when link() has recorded the partner as added;
    // relating to a partner the loaded list already had from the file sets nothing.
    auto markReplaced = [](Object& from, std::size_t r, Object& to) {
        auto& relation = from.m_relations[r];
        if (from.entity().relationships()[r].cardinality == Cardinality::ToOne && contains(relation.added, &to))
            relation.replaced = true;
    };
    markReplaced(object, relationship, *other);
    if (auto inverse = entity.link(relationship).inverse)
        markReplaced(*other, *inverse, object);
}

// Records the new partner on this side and, if there is an inverse, on the other side as well. An
// unloaded relation gets only the pending entry, which loadRelation() merges in later, so linking
// does not need to read the file.
void Context::link(Object& object, std::size_t relationship, Object& other)
{
    auto record = [this](Object& from, std::size_t r, Object& to) {
        auto& relation = from.m_relations[r];
        if (relation.loaded && contains(relation.members, &to))
            return;
        if (relation.loaded)
            relation.members.push_back(&to);
        // Linking again after an unlink must cancel the pending removal, or the partner would be
        // in both lists and be left out when the file's rows are read.
        std::erase(relation.removed, &to);
        addOnce(relation.added, &to);
        noteChanged(from);
    };
    record(object, relationship, other);
    if (auto inverse = object.entity().link(relationship).inverse)
        record(other, *inverse, object);
}

// The mirror of link(): both sides drop the partner and note the removal. When the list is not
// loaded it is unknown whether the file has the pair, so the removal is recorded in any case and
// takes effect when the list is read.
void Context::unlink(Object& object, std::size_t relationship, Object& other)
{
    auto record = [this](Object& from, std::size_t r, Object& to) {
        auto& relation = from.m_relations[r];
        if (relation.loaded && !contains(relation.members, &to))
            return;
        std::erase(relation.members, &to);
        std::erase(relation.added, &to);
        addOnce(relation.removed, &to);
        noteChanged(from);
    };
    record(object, relationship, other);
    if (auto inverse = object.entity().link(relationship).inverse)
        record(other, *inverse, object);
}

// Needs the loaded list, since it can only unlink partners it knows; if loading fails nothing is
// changed.
void Context::unlinkAll(Object& object, std::size_t relationship)
{
    if (!loadRelation(object, relationship))
        return;
    auto& relation = object.m_relations[relationship];
    // Decided before the loop, because afterwards the list is empty and no longer shows that there
    // was a partner to replace.
    if (object.entity().relationships()[relationship].cardinality == Cardinality::ToOne && !relation.members.empty())
        relation.replaced = true;
    for (Object* current : std::vector<Object*>(relation.members))
        unlink(object, relationship, *current);
}

// Catches up before the query, so that objects already held agree with the file it reads. Errors
// of runFetch() are logged here, as runFetch() only returns them and count() logs them under its
// own name.
std::expected<std::vector<ObjectRef>, foundation::Error> Context::fetch(const FetchRequest& request)
{
    const EntityDescription* entity = m_store.model().entity(request.entity);
    if (!entity)
        return std::unexpected(logged("store::Context::fetch",
                                      makeError(ErrorCode::UnknownEntity, "no entity \"" + request.entity + "\"")));
    catchUp();
    auto result = runFetch(request, *entity);
    if (!result)
        logged("store::Context::fetch", result.error());
    return result;
}

// Runs the query against the file, drops rows whose objects have unsaved changes and judges those
// objects in memory. The caller must have caught up beforehand.
std::expected<std::vector<ObjectRef>, foundation::Error> Context::runFetch(const FetchRequest& request,
                                                                          const EntityDescription& entity)
{
    std::optional<std::size_t> sortIndex;
    if (request.sort) {
        sortIndex = entity.attributeIndex(request.sort->key);
        if (!sortIndex)
            return std::unexpected(makeError(ErrorCode::UnknownKey,
                                              entity.name() + " has no attribute \"" + request.sort->key + "\""));
    }
    std::string condition;
    // These are pointers to values, not copies, so what they point to must live until the binding
    // below.
    std::vector<const foundation::Value*> parameters;
    if (auto appended = request.predicate.appendSql(m_store.model(), entity, condition, parameters); !appended)
        return std::unexpected(appended.error());
    // A key through a partner this context has changed cannot be judged by the file: every row is
    // then matched in memory.
    bool partnersPending = hasPendingPartnerChanges(request.predicate, entity);
    if (partnersPending) {
        condition = "1";
        parameters.clear();
    }
    std::string sql = m_store.m_schema.select(entity.modelIndex()) + " WHERE " + condition;
    // The row is the second key and rises in both directions, so equal values come in a fixed
    // order, the same one tieOrder() gives for the sort in memory.
    if (request.sort)
        sql += " ORDER BY t." + Schema::quote(request.sort->key) + (request.sort->ascending ? " ASC" : " DESC") +
               ", t.\"_pk\"";
    // SQL may apply the limit only if no row is dropped or added afterwards. With a limit of 10
    // and 3 of the first 10 rows changed here, SQL's limit would leave 7 although more rows might
    // match.
    bool pending = hasPendingChanges(entity.modelIndex());
    if (request.limit > 0 && !pending && !partnersPending)
        sql += " LIMIT " + std::to_string(request.limit);

    Connection* db = connection();
    if (!db)
        return std::unexpected(makeError(ErrorCode::Database, "no connection to " + m_store.file().string()));
    std::vector<ObjectRef> objects;
    {
        auto statement = db->statement(sql);
        if (!statement)
            return std::unexpected(db->lastError());
        for (std::size_t i = 0; i < parameters.size(); ++i)
            statement->bind(static_cast<int>(i) + 1, *parameters[i]);
        int code;
        // Null stands for a record deleted here, and an object with changes is left to the pass
        // over the pending lists, so it cannot appear twice. The predicate is tested again only
        // when its condition was replaced by one that accepts every row.
        while ((code = statement->step()) == SQLITE_ROW)
            if (auto object = registerRow(entity, *statement);
                object && !object->hasChanges() && (!partnersPending || request.predicate.matches(*object)))
                objects.push_back(std::move(object));
        if (code != SQLITE_DONE)
            return std::unexpected(db->lastError());
    }
    // With no pending change in this entity the file's order is final. The cut is still needed
    // when pending partners kept the limit out of the SQL.
    if (!pending) {
        if (request.limit > 0 && objects.size() > request.limit)
            objects.resize(request.limit);
        return objects;
    }

    // Changed objects are judged by their values in memory, not by the row in the file.
    bool added = false;
    for (const auto* list : {&m_inserted, &m_updated})
        for (const auto& object : *list)
            if (&object->entity() == &entity && !object->m_deleted && request.predicate.matches(*object)) {
                objects.push_back(object);
                added = true;
            }
    // Objects from memory were appended at the end, so the whole list is sorted again by the
    // values now held. Without a requested sort they stay behind the file's rows.
    if (added && sortIndex) {
        bool ascending = request.sort->ascending;
        std::stable_sort(objects.begin(), objects.end(), [&](const ObjectRef& a, const ObjectRef& b) {
            int order = compareValues(a->m_values[*sortIndex], b->m_values[*sortIndex]);
            if (order != 0)
                return ascending ? order < 0 : order > 0;
            return tieOrder(*a) < tieOrder(*b);
        });
    }
    // Cut last, so that the limit counts the merged and sorted result.
    if (request.limit > 0 && objects.size() > request.limit)
        objects.resize(request.limit);
    return objects;
}

// Nothing is returned if the entity has no records at all or if an operation fails. If there are
// records but none match, the result is an empty list, so callers can tell the two apart.
std::optional<std::vector<ObjectRef>> Context::fetchOrNil(const FetchRequest& request)
{
    // Counts by entity name alone, without the request's predicate or limit.
    auto records = count(request.entity);
    if (!records || *records == 0)
        return std::nullopt;
    auto objects = fetch(request);
    if (!objects)
        return std::nullopt;
    return std::move(*objects);
}

std::expected<std::size_t, foundation::Error> Context::count(std::string_view entity)
{
    // A limit of 0 means no limit, as runFetch() applies one only above 0.
    return count(FetchRequest{std::string(entity), {}, std::nullopt, 0});
}

// Lets SQL count when the file alone can answer. With pending changes, pending partners or a limit
// it runs the full fetch and takes the size of its result, since only that merges memory with the
// file.
std::expected<std::size_t, foundation::Error> Context::count(const FetchRequest& request)
{
    const EntityDescription* entity = m_store.model().entity(request.entity);
    if (!entity)
        return std::unexpected(logged("store::Context::count",
                                      makeError(ErrorCode::UnknownEntity, "no entity \"" + request.entity + "\"")));
    catchUp();
    if (hasPendingChanges(entity->modelIndex()) || request.limit > 0 || hasPendingPartnerChanges(request.predicate, *entity)) {
        auto objects = runFetch(request, *entity);
        if (!objects)
            return std::unexpected(logged("store::Context::count", objects.error()));
        return objects->size();
    }
    std::string sql = m_store.m_schema.count(entity->modelIndex()) + " WHERE ";
    std::vector<const foundation::Value*> parameters;
    // The condition is appended straight to the SQL text, which is why that already ends in WHERE.
    if (auto appended = request.predicate.appendSql(m_store.model(), *entity, sql, parameters); !appended)
        return std::unexpected(logged("store::Context::count", appended.error()));
    Connection* db = connection();
    if (!db)
        return std::unexpected(makeError(ErrorCode::Database, "no connection to " + m_store.file().string()));
    auto statement = db->statement(sql);
    if (!statement)
        return std::unexpected(logged("store::Context::count", db->lastError()));
    for (std::size_t i = 0; i < parameters.size(); ++i)
        statement->bind(static_cast<int>(i) + 1, *parameters[i]);
    // The count must arrive as a row, so reaching the end without one is treated as a failure just
    // like an error.
    if (statement->step() != SQLITE_ROW)
        return std::unexpected(logged("store::Context::count", db->lastError()));
    return static_cast<std::size_t>(statement->integer(0));
}

// Looks in the identity map first and goes to the file only if needed. Null covers an unknown
// entity, a null identity, a record deleted here or absent from the file, and a read that failed;
// only failures are logged.
ObjectRef Context::objectWithID(const ObjectID& id)
{
    const EntityDescription* entity = m_store.model().entity(id.entity());
    if (!entity || id.isNull())
        return nullptr;
    catchUp();
    // The main context's objects are kept current by every save; a worker's are read again.
    auto& registered = m_registered[entity->modelIndex()];
    if (auto found = registered.find(id.row()); found != registered.end())
        if (found->second->m_deleted || m_isMain || found->second->hasChanges())
            return found->second->m_deleted ? nullptr : found->second;
    // A temporary row exists only in the context that made it, so if it was not found above the
    // file cannot have it either.
    if (id.isTemporary())
        return nullptr;
    Connection* db = connection();
    if (!db)
        return nullptr;
    auto statement = db->statement(m_store.m_schema.selectRow(entity->modelIndex()));
    if (!statement) {
        logged("store::Context::objectWithID", db->lastError());
        return nullptr;
    }
    statement->bind(1, id.row());
    int code = statement->step();
    // For a worker's object that is already registered, registerRow() refreshes the values in
    // place and returns the same object.
    if (code == SQLITE_ROW)
        return registerRow(*entity, *statement);
    if (code != SQLITE_DONE)
        logged("store::Context::objectWithID", db->lastError());
    return nullptr;
}

// Without changes it succeeds at once and never goes to the main thread. Otherwise the caller
// waits until the commit has run there, which is what makes it sound for the block to write to
// local variables by reference.
std::expected<void, foundation::Error> Context::save()
{
    if (!hasChanges())
        return {};
    // A worker saving from its own thread learns the others' saves there (after a large delete,
    // thousands of its records), leaving the commit on the main thread only what came in between.
    catchUp();
    std::expected<void, foundation::Error> result;
    foundation::dispatchMainSync([&] {
        // The clock starts inside the block, so the figure covers the commit and not the wait for
        // the main thread.
        const auto started = std::chrono::steady_clock::now();
        result = m_store.commit(*this);
        m_lastSaveMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    });
    return result;
}

// Forgets every object and every unsaved change. The seen generation can jump to the present
// because nothing registered is left that older saves could concern.
void Context::reset()
{
    m_seenGeneration = m_store.m_changeLog.generation();
    for (auto& registered : m_registered) {
        // Detached before the map lets go, since objects held elsewhere live on and must no longer
        // point here.
        for (auto& [row, object] : registered)
            detach(*object);
        registered.clear();
    }
    m_inserted.clear();
    m_updated.clear();
    m_deleted.clear();
}

// Takes back the permanent rows set aside for inserted objects. They keep their temporary rows and
// stay in the pending lists, so the changes can be saved again.
void Context::abandonSave()
{
    for (const auto& object : m_inserted)
        object->m_pendingRow = 0;
}

// Makes the pending state the saved one: inserted objects take their permanent rows, change marks
// are cleared and deleted objects leave the map. Without `report` all this still happens, but the
// result stays empty.
Context::SaveResult Context::finishSave(bool report)
{
    SaveResult result;
    // Clears only the record of what was pending; loaded partner lists remain, because they
    // already include the changes just written.
    auto settle = [](Object& object) {
        object.m_changed = false;
        object.m_changedAttributes = 0;
        for (auto& relation : object.m_relations) {
            relation.added.clear();
            relation.removed.clear();
            relation.replaced = false;
        }
    };
    for (const auto& object : m_inserted) {
        // Moved to its permanent row in place: no entry is freed and made again.
        auto& registered = m_registered[object->entity().modelIndex()];
        // The entry must be taken out under the old temporary row before m_row changes, or it
        // could no longer be found.
        auto entry = registered.extract(object->m_row);
        object->m_row = std::exchange(object->m_pendingRow, 0);
        object->m_inserted = false;
        if (entry) {
            entry.key() = object->m_row;
            registered.insert(std::move(entry));
        } else {
            registered.emplace(object->m_row, object);
        }
        settle(*object);
        if (report)
            result.inserted.push_back(object->objectID());
    }
    // An object changed and then deleted is in both lists, so it is skipped here and reported
    // once, as deleted.
    for (const auto& object : m_updated)
        if (!object->m_deleted) {
            settle(*object);
            if (report)
                result.updated.push_back(object->objectID());
        }
    for (const auto& object : m_deleted) {
        m_registered[object->entity().modelIndex()].erase(object->m_row);
        // Detaching leaves row and entity in place, so the identity can still be reported
        // afterwards.
        detach(*object);
        if (report)
            result.deleted.push_back(object->objectID());
    }
    m_inserted.clear();
    m_updated.clear();
    m_deleted.clear();
    return result;
}

// Marks the partner list as stale. Pending additions and removals are kept, and loadRelation()
// applies them again to what the file then holds.
void Context::invalidateRelation(std::size_t entity, std::int64_t row, std::size_t relationship)
{
    auto found = m_registered[entity].find(row);
    if (found == m_registered[entity].end() || found->second->m_relations.empty())
        return;
    auto& relation = found->second->m_relations[relationship];
    relation.loaded = false;
    relation.members.clear();
}

// Brings another context's save into the objects held here. It reads that context's pending lists
// and change masks, so it must run before finishSave() clears them. Inserted records need no step
// of their own, as they are registered when a query first meets them.
void Context::absorb(const Context& saved, const ChangeSet& written)
{
    // Relationship partners changed by the other context are reloaded from the file when next read.
    invalidateRelations(written.relations);
    invalidateRelations(written.unforeseen);
    for (const auto& object : saved.m_updated) {
        if (object->m_deleted)
            continue;
        auto& registered = m_registered[object->entity().modelIndex()];
        auto found = registered.find(object->m_row);
        if (found == registered.end())
            continue;
        for (std::size_t i = 0; i < object->m_values.size(); ++i)
            if (object->m_changedAttributes & (std::uint64_t(1) << i))
                found->second->m_values[i] = object->m_values[i];
    }
    for (const auto& object : saved.m_deleted) {
        auto& registered = m_registered[object->entity().modelIndex()];
        auto found = registered.find(object->m_row);
        if (found == registered.end())
            continue;
        // An owning reference of its own, because erasing the map's entry could otherwise destroy
        // the object before it is detached.
        ObjectRef mine = found->second;
        forget(*mine);
        mine->m_deleted = true;
        registered.erase(found);
        detach(*mine);
    }
}

void Context::invalidateRelations(const std::vector<RelationKey>& keys)
{
    for (const auto& key : keys)
        invalidateRelation(key.entity, key.row, key.relationship);
}

// Points at the map's own entry and not at a copy, so that learnUpdated() sees a true use count.
// The pointer ends with the entry.
ObjectRef* Context::findRegistered(std::size_t entity, std::int64_t row)
{
    auto& registered = m_registered[entity];
    auto found = registered.find(row);
    return found == registered.end() ? nullptr : &found->second;
}

// Brings a worker's objects up to date with saves made since it last looked. Usually the log lists
// the changes one by one; if it cannot reach back that far, everything held is checked against the
// file.
void Context::catchUp()
{
    if (m_isMain)
        return; // kept current by every commit
    const ChangeLog& log = m_store.m_changeLog;
    if (log.generation() == m_seenGeneration)
        return;
    std::vector<ObjectRef> dropped;
    if (auto since = log.since(m_seenGeneration, this)) {
        for (const auto& changes : since->changes)
            learn(*changes, dropped);
        m_seenGeneration = since->upTo;
    } else {
        // Saves after this point are learnt again next time, which does no harm.
        m_seenGeneration = log.generation();
        learnEverything(dropped);
    }
    // Done once for all dropped objects, since it walks the whole identity map.
    drop(dropped);
}

// Deletions come first; a row that is also listed as updated is then either no longer registered
// or marked as deleted, and is not read again.
void Context::learn(const ChangeSet& changes, std::vector<ObjectRef>& dropped)
{
    for (const auto& key : changes.deleted)
        if (ObjectRef* registered = findRegistered(key.entity, key.row))
            learnDeleted(*registered, dropped);
    for (const auto& key : changes.updated)
        if (ObjectRef* registered = findRegistered(key.entity, key.row))
            learnUpdated(*registered, dropped);
    invalidateRelations(changes.relations);
    invalidateRelations(changes.unforeseen);
}

void Context::learnEverything(std::vector<ObjectRef>& dropped)
{
    // The keys are collected first because learnUpdated() may erase entries, which would break a
    // loop running over the map itself.
    std::vector<RecordKey> held;
    for (std::size_t entity = 0; entity < m_registered.size(); ++entity)
        for (auto& [row, object] : m_registered[entity])
            if (!object->m_inserted) {
                held.push_back({entity, row});
                for (auto& relation : object->m_relations) {
                    relation.loaded = false;
                    relation.members.clear();
                }
            }
    for (const auto& key : held)
        if (ObjectRef* registered = findRegistered(key.entity, key.row))
            learnUpdated(*registered, dropped);
}

// Handles a record another context has deleted. An object with unsaved changes stays registered
// and is marked as lost, so that takeConflicts() can report it; any other leaves the map and is
// handed to drop().
void Context::learnDeleted(ObjectRef& registered, std::vector<ObjectRef>& dropped)
{
    Object& object = *registered;
    if (object.m_deleted)
        return; // deleted here as well, or known to be gone
    object.m_deleted = true;
    if (object.m_changed) {
        object.m_lost = true; // kept until the save reports it
        return;
    }
    // This copy keeps the object alive. The erase below destroys the entry that `registered`
    // refers to, so `registered` must not be used after it.
    dropped.push_back(registered);
    m_registered[object.entity().modelIndex()].erase(object.m_row);
}

void Context::learnUpdated(ObjectRef& registered, std::vector<ObjectRef>& dropped)
{
    Object& object = *registered;
    if (object.m_deleted)
        return;
    // A count of 1 means the map is the only owner. Relations hold plain pointers that do not
    // count, which is why the object goes through drop(), where they are cleared.
    if (!object.m_changed && registered.use_count() == 1) {
        // Nothing outside the identity map holds it: letting go is cheaper than reading it again.
        dropped.push_back(registered);
        m_registered[object.entity().modelIndex()].erase(object.m_row);
        return;
    }
    if (!reread(object))
        learnDeleted(registered, dropped);
}

// False means only one thing, that the file has no such row. Failures return true, so that a busy
// or unavailable database is not mistaken for a deletion and the old values stay.
bool Context::reread(Object& object)
{
    const auto& entity = object.entity();
    Connection* db = connection();
    if (!db)
        return true;
    auto statement = db->statement(m_store.m_schema.selectRow(entity.modelIndex()));
    if (!statement) {
        logged("store::Context::reread", db->lastError());
        return true;
    }
    statement->bind(1, object.m_row);
    int code = statement->step();
    if (code == SQLITE_DONE)
        return false;
    if (code != SQLITE_ROW) {
        logged("store::Context::reread", db->lastError());
        return true;
    }
    const auto& attributes = entity.attributes();
    for (std::size_t i = 0; i < attributes.size(); ++i)
        if (!(object.m_changedAttributes & (std::uint64_t(1) << i)))
            object.m_values[i] = statement->value(static_cast<int>(i) + 1, attributes[i].type);
    return true;
}

// Removes the objects from everything here that points at them and then detaches them. The
// caller's list must own them, as it may hold the last reference.
void Context::drop(const std::vector<ObjectRef>& objects)
{
    if (objects.empty())
        return;
    std::unordered_set<const Object*> gone;
    for (const auto& object : objects)
        gone.insert(object.get());
    auto isGone = [&gone](const Object* object) { return gone.contains(object); };
    // A loaded partner list that held one of them is read again when next used: the record may
    // still be there, only no longer held here.
    for (auto& registered : m_registered)
        for (auto& [row, object] : registered)
            for (auto& relation : object->m_relations) {
                if (std::erase_if(relation.members, isGone) > 0) {
                    relation.loaded = false;
                    relation.members.clear();
                }
                std::erase_if(relation.added, isGone);
                std::erase_if(relation.removed, isGone);
            }
    for (const auto& object : objects) {
        auto& registered = m_registered[object->entity().modelIndex()];
        // The entry goes only if it still holds this very object, so another one registered under
        // the same row stays.
        if (auto found = registered.find(object->m_row); found != registered.end() && found->second == object)
            registered.erase(found);
        // Must come before detach(), which clears the flag tested here.
        if (object->m_changed)
            std::erase(m_updated, object);
        detach(*object);
    }
}

// Takes out the objects changed here whose records another context deletes in the save written
// before this one, and returns them detached. It reads that context's deleted list, so it must run
// before finishSave() empties it.
std::vector<ObjectRef> Context::takeConflicts(const Context& writtenFirst)
{
    // Stays empty: learnDeleted() is called only for changed objects, which it marks as lost and
    // does not drop.
    std::vector<ObjectRef> ignored;
    for (const auto& doomed : writtenFirst.m_deleted)
        if (ObjectRef* registered = findRegistered(doomed->entity().modelIndex(), doomed->m_row))
            if ((*registered)->m_changed)
                learnDeleted(*registered, ignored);
    std::vector<ObjectRef> lost;
    // This also finds objects marked as lost by an earlier catchUp(), not just by the loop above.
    for (const auto& object : m_updated)
        if (object->m_lost)
            lost.push_back(object);
    // Takes them out of the updated list as well, so the commit no longer finds them there.
    drop(lost);
    return lost;
}

} // namespace store
