#pragma once
// Which records a fetch wants: comparisons of one attribute with a value (==, <, <=, >, >=), an
// attribute IN a list of values, case-insensitive begins-with and contains on text, and groups of
// predicates joined by AND or OR (groups nest). The default predicate matches every record.
// A plain value: build it on any thread.
//
// A key names an attribute of the entity, or one of a to-one partner ("subcategory.mapArea"):
// without a partner that value is empty (nil).
// Semantics follow SQL: `key == null` matches records whose attribute is empty (nil); a range, IN
// or text match never matches an empty attribute; an empty AND group matches all, an empty OR group
// nothing. Text matches fold case with ICU on both sides (CaseFolding.h), take the text literally
// ('%' and '_' are plain characters) and always as a bound parameter; an empty text matches nothing.
// The same rules are applied in memory to objects a context has changed but not saved.

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class EntityDescription;
class Model;
class Object;

class Predicate {
public:
    enum class Kind { All, Compare, In, And, Or };
    enum class Comparison { Equal, Less, LessOrEqual, Greater, GreaterOrEqual, BeginsWithIgnoringCase, ContainsIgnoringCase };

    Predicate() = default;

    static Predicate equal(std::string key, foundation::Value value);
    static Predicate less(std::string key, foundation::Value value);
    static Predicate lessOrEqual(std::string key, foundation::Value value);
    static Predicate greater(std::string key, foundation::Value value);
    static Predicate greaterOrEqual(std::string key, foundation::Value value);
    static Predicate in(std::string key, std::vector<foundation::Value> values);
    // Text attributes only.
    static Predicate beginsWithIgnoringCase(std::string key, std::string_view text);
    static Predicate containsIgnoringCase(std::string key, std::string_view text);
    static Predicate allOf(std::vector<Predicate> terms);
    static Predicate anyOf(std::vector<Predicate> terms);

    Kind kind() const { return m_kind; }

    // Checks keys against the entity's attributes and relationships (names never reach SQL
    // unchecked) and values against their types, and appends the SQL condition with one bound
    // parameter per value (the values are referenced, not copied: keep the predicate alive while
    // the statement runs).
    std::expected<void, foundation::Error> appendSql(const Model& model, const EntityDescription& entity,
                                                     std::string& sql,
                                                     std::vector<const foundation::Value*>& parameters) const;
    // The same condition on an object's current values (call appendSql first: it validates). A key
    // through a relationship reads the partner, loading it from the file when needed.
    bool matches(Object& object) const;
    // The model indexes of the partner entities the keys go through (call appendSql first).
    void collectPartnerEntities(const EntityDescription& entity, std::vector<std::size_t>& entities) const;

private:
    static Predicate compare(std::string key, Comparison comparison, foundation::Value value);
    foundation::Value keyValue(Object& object) const;

    Kind m_kind = Kind::All;
    Comparison m_comparison = Comparison::Equal;
    std::string m_relationship; // empty: the key is the entity's own attribute
    std::string m_key;
    std::vector<foundation::Value> m_values; // text matches hold their text folded
    std::vector<Predicate> m_terms;
};

} // namespace store
