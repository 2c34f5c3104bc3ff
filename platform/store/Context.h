#pragma once
// A unit of work on a store: the objects of one thread with their unsaved changes. The main
// context belongs to the main thread; every other thread has its own context
// (Store::contextForCurrentThread()), and objects are used only on their context's thread.
//
// Fetches read the file (a worker context through its own connection, so readers never wait for
// the main thread) and take the context's unsaved changes into account: deleted objects are left
// out, inserted and changed objects are matched against the predicate in memory, and objects
// without unsaved changes take the values the file holds now (the main context's hold them
// already: it learns every save as it commits). A worker does not see the main context's unsaved
// changes.
// save() runs on the main thread while the calling thread waits (inline on the main thread). A
// worker's save moves its changes into the main context, its values winning over the main
// context's, and writes both to the file in one transaction (the main context's first); a failed
// write is rolled back and logged, and the changes stay in their contexts. See Store.h for the
// did-save notice.
//
// Every context learns every save: the main context as each one commits, a worker before its
// next fetch, count, objectWithID(), deleteObject(), related() or save, from the store's log of
// saves. The merge rule:
// - A record this context did not change takes the stored state: one another save changed is
//   read again (or simply let go when nothing outside the context holds it), one another save
//   deleted leaves the context (isDeleted() turns true), and cached partners whose links another
//   save changed are read again.
// - A record changed here and changed by another save keeps this context's values for the
//   attributes changed here and takes the stored ones for the rest; the save writes only the
//   attributes changed here, so per attribute the later save wins.
// - A record changed here and deleted by another save (or by the main context's unsaved deletion
//   that a worker's save writes first) is lost: fetches leave it out at once, and the save fails
//   with ErrorCode::Conflict, writing nothing and bringing no record back. The lost records leave
//   the context; the rest of its changes stay, so a second save writes them.
// - A record deleted here and changed by another save is deleted by this save.
// - A to-one relationship set or cleared here drops whatever partner the file holds at the save,
//   whichever partner this context knew of, so a record never has two.

#include "platform/foundation/Error.h"
#include "platform/store/ChangeLog.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/Object.h"

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace store {

class Connection;
class Statement;
class Store;

class Context {
public:
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Store& store() const { return m_store; }
    bool isMain() const { return m_isMain; }

    // A new object of the entity (nullptr, logged, for an unknown entity), saved at the next save.
    ObjectRef insert(std::string_view entity);
    // Marks the object deleted; its relationships are nullified or cascaded by their rules.
    void deleteObject(const ObjectRef& object);

    // The matching records, sorted when the request has a sort key. An unknown entity or key, a
    // value of the wrong type or a database failure is an error value (and a log line).
    std::expected<std::vector<ObjectRef>, foundation::Error> fetch(const FetchRequest& request);
    // As fetch(), but std::nullopt when the entity holds no record at all (or the fetch failed),
    // and an empty list when records exist and none matches.
    std::optional<std::vector<ObjectRef>> fetchOrNil(const FetchRequest& request);
    std::expected<std::size_t, foundation::Error> count(const FetchRequest& request);
    std::expected<std::size_t, foundation::Error> count(std::string_view entity);

    // The object of that identity in this context, read from the file when needed (a worker
    // context reads an unchanged object again, since other threads may have saved it since);
    // nullptr when it was deleted, never existed, or is another context's temporary identity.
    ObjectRef objectWithID(const ObjectID& id);

    std::expected<void, foundation::Error> save();
    // A worker's context learns the other contexts' saves now, on its own thread, as it would
    // before its next fetch or save: a worker that saves from inside a task of its own on the
    // main thread calls it first, so that the main thread does not learn a large delete for it.
    void learnOtherSaves() { catchUp(); }
    // How long this context's last save held the main thread, in milliseconds (0 before any).
    double lastSaveMilliseconds() const { return m_lastSaveMilliseconds; }
    // Drops every object and every unsaved change; objects handed out before leave the context.
    void reset();
    bool hasChanges() const { return !m_inserted.empty() || !m_updated.empty() || !m_deleted.empty(); }

private:
    friend class Store;
    friend class Object;
    friend class ChangeWriter;

    struct SaveResult {
        std::vector<ObjectID> inserted, updated, deleted;
    };

    Context(Store& store, std::shared_ptr<Store> keepAlive);

    Connection* connection();
    ObjectRef registerRow(const EntityDescription& entity, const Statement& row);
    void attach(Object& object, const EntityDescription& entity, std::int64_t row);
    void detach(Object& object);
    void noteChanged(Object& object);
    bool hasPendingChanges(std::size_t entity) const;
    bool hasPendingPartnerChanges(const Predicate& predicate, const EntityDescription& entity) const;
    std::expected<std::vector<ObjectRef>, foundation::Error> runFetch(const FetchRequest& request,
                                                                     const EntityDescription& entity);

    // Relationships: partners are loaded on demand; link/unlink change both sides in memory and
    // record the change on both (it is written once, from the link table's "src" side).
    bool loadRelation(Object& object, std::size_t relationship);
    bool accepts(const Object& object, std::size_t relationship, const Object& other) const;
    void relate(Object& object, std::size_t relationship, Object* other);
    void link(Object& object, std::size_t relationship, Object& other);
    void unlink(Object& object, std::size_t relationship, Object& other);
    void unlinkAll(Object& object, std::size_t relationship);
    // Takes a deleted object out of the loaded partner lists of this context's objects.
    void forget(Object& object);
    void deleteTree(const ObjectRef& object);

    // Learning other contexts' saves (a worker's; the main context absorbs each save instead).
    // Objects let go of are collected in `dropped` and leave the context in drop().
    void catchUp();
    void learn(const ChangeSet& changes, std::vector<ObjectRef>& dropped);
    // The log no longer reaches back far enough: every object held is checked against the file.
    void learnEverything(std::vector<ObjectRef>& dropped);
    void learnDeleted(ObjectRef& registered, std::vector<ObjectRef>& dropped);
    void learnUpdated(ObjectRef& registered, std::vector<ObjectRef>& dropped);
    // Reads the attributes not changed here from the file again; false when the row is gone.
    bool reread(Object& object);
    void invalidateRelations(const std::vector<RelationKey>& keys);
    void drop(const std::vector<ObjectRef>& objects);
    ObjectRef* findRegistered(std::size_t entity, std::int64_t row);
    // The lost changes (see the merge rule), which leave the context; `writtenFirst` is the
    // context whose changes the same transaction writes before this one's.
    std::vector<ObjectRef> takeConflicts(const Context& writtenFirst);

    // Save bookkeeping, on the main thread (a worker context's thread is waiting meanwhile).
    void abandonSave();
    SaveResult finishSave(bool report); // with the saved records' addresses when `report`
    void absorb(const Context& saved, const ChangeSet& written);
    void invalidateRelation(std::size_t entity, std::int64_t row, std::size_t relationship);

    Store& m_store;
    std::shared_ptr<Store> m_keepAlive; // worker contexts keep their store open
    bool m_isMain;
    std::unique_ptr<Connection> m_reader;
    std::vector<std::unordered_map<std::int64_t, ObjectRef>> m_registered; // by entity, then row
    std::vector<ObjectRef> m_inserted;
    std::vector<ObjectRef> m_updated;
    std::vector<ObjectRef> m_deleted;
    double m_lastSaveMilliseconds = 0;
    std::uint64_t m_seenGeneration = 0; // the last save of the store's log this context learnt
};

} // namespace store
