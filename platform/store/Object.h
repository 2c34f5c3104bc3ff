#pragma once
// One record of one entity, as an object of one context (the context's identity map holds exactly
// one object per row). Used only on its context's thread. Attribute values are foundation::Values:
// null is nil, text a string, a number an integer or real (booleans are kept as 0/1), a date a
// foundation::Date. Relationship changes keep the inverse side in step.
//
// Misuse never ends the program: an unknown name, a value of the wrong type, an object of another
// context or an object no longer in a context (after reset() or a save of its deletion) is logged
// and changes nothing. The system's record classes derive from Object (see
// EntityDescription::factory) and add typed accessors over value()/setValue(). Objects come only
// from a context (insert, fetch, objectWithID, related); one made directly has no entity.

#include "platform/foundation/Value.h"
#include "platform/store/EntityDescription.h"
#include "platform/store/ObjectID.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace store {

class Context;
class Object;
using ObjectRef = std::shared_ptr<Object>;

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const EntityDescription& entity() const { return *m_entity; }
    ObjectID objectID() const { return ObjectID(m_entity->name(), m_row); }
    // The owning context; nullptr once the object has left it.
    Context* context() const { return m_context; }

    // By name (unknown names read as null) or, on hot paths, by attribute index.
    const foundation::Value& value(std::string_view attribute) const;
    const foundation::Value& value(std::size_t attribute) const;
    void setValue(std::string_view attribute, foundation::Value value);
    void setValue(std::size_t attribute, foundation::Value value);

    // The partners of a relationship in this context, read from the file on first use.
    std::vector<ObjectRef> related(std::string_view relationship);
    ObjectRef relatedOne(std::string_view relationship);
    // To-many: adds a partner (taking it from its former partner when the inverse is to-one).
    void addRelated(std::string_view relationship, const ObjectRef& other);
    void removeRelated(std::string_view relationship, const ObjectRef& other);
    // To-one: replaces the partner; nullptr clears it.
    void setRelatedOne(std::string_view relationship, const ObjectRef& other);

    bool isInserted() const { return m_inserted; }
    bool isDeleted() const { return m_deleted; }
    bool isUpdated() const { return m_changed; }
    bool hasChanges() const { return m_inserted || m_changed || (m_deleted && m_context); }

private:
    friend class Context;
    friend class ChangeWriter;

    // One relationship's partners: `members` is valid once loaded; `added`/`removed` are the
    // changes not yet saved, kept even when the partners were never loaded. `replaced`: a to-one
    // set or cleared on this side, which drops whatever partner the file holds at the save.
    struct Relation {
        bool loaded = false;
        std::vector<Object*> members;
        std::vector<Object*> added;
        std::vector<Object*> removed;
        bool replaced = false;
    };

    std::optional<std::size_t> relationshipFor(std::string_view relationship, const char* method) const;
    bool canChange(const char* method) const;
    std::int64_t savedRow() const { return m_row > 0 ? m_row : m_pendingRow; }

    Context* m_context = nullptr;
    std::shared_ptr<const EntityDescription> m_entity; // keeps the model alive with the object
    std::int64_t m_row = 0;        // > 0 permanent, < 0 temporary
    std::int64_t m_pendingRow = 0; // given by a write whose commit has not yet finished
    std::vector<foundation::Value> m_values;
    std::vector<Relation> m_relations;
    std::uint64_t m_changedAttributes = 0;
    bool m_inserted = false;
    bool m_changed = false;
    bool m_deleted = false;
    bool m_lost = false; // changed here, deleted by another context's save
};

} // namespace store
