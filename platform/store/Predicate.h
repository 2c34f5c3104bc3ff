#pragma once
// Which records a fetch wants: comparisons of one attribute with a value (==, <, <=, >, >=), an
// attribute IN a list of values, and groups of predicates joined by AND or OR (groups nest).
// The default predicate matches every record. A plain value: build it on any thread.
//
// Semantics follow SQL: `key == null` matches records whose attribute is empty (nil); a range or
// IN never matches an empty attribute; an empty AND group matches all, an empty OR group nothing.
// The same rules are applied in memory to objects a context has changed but not saved.

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

#include <expected>
#include <string>
#include <vector>

namespace store {

class EntityDescription;
class Object;

class Predicate {
public:
    enum class Kind { All, Compare, In, And, Or };
    enum class Comparison { Equal, Less, LessOrEqual, Greater, GreaterOrEqual };

    Predicate() = default;

    static Predicate equal(std::string key, foundation::Value value);
    static Predicate less(std::string key, foundation::Value value);
    static Predicate lessOrEqual(std::string key, foundation::Value value);
    static Predicate greater(std::string key, foundation::Value value);
    static Predicate greaterOrEqual(std::string key, foundation::Value value);
    static Predicate in(std::string key, std::vector<foundation::Value> values);
    static Predicate allOf(std::vector<Predicate> terms);
    static Predicate anyOf(std::vector<Predicate> terms);

    Kind kind() const { return m_kind; }

    // Checks keys against the entity's attributes and values against their types, and appends the
    // SQL condition with one bound parameter per value (the values are referenced, not copied: keep
    // the predicate alive while the statement runs). Names never reach SQL unchecked.
    std::expected<void, foundation::Error> appendSql(const EntityDescription& entity, std::string& sql,
                                                     std::vector<const foundation::Value*>& parameters) const;
    // The same condition on an object's current values (call appendSql first: it validates).
    bool matches(const Object& object) const;

private:
    static Predicate compare(std::string key, Comparison comparison, foundation::Value value);

    Kind m_kind = Kind::All;
    Comparison m_comparison = Comparison::Equal;
    std::string m_key;
    std::vector<foundation::Value> m_values;
    std::vector<Predicate> m_terms;
};

} // namespace store
