/*
 * Builds conditions as trees and evaluates a tree in two ways: as SQL with bound parameters, and
 * directly on an object in memory. The named constructors that take a key go through compare(),
 * which splits off a relationship. appendSql() validates names and value types as it writes;
 * matches() and collectPartnerEntities() report no errors, so they rely on it having succeeded
 * first. Both evaluations must agree on empty values, empty groups and folded text, so a change to
 * one needs the same change in the other.
 */
#include "platform/store/Predicate.h"

#include "platform/store/CaseFolding.h"
#include "platform/store/EntityDescription.h"
#include "platform/store/Model.h"
#include "platform/store/Object.h"
#include "platform/store/Schema.h"
#include "platform/store/StoreError.h"
#include "platform/store/ValueOrder.h"

#include <algorithm>

namespace store {

namespace {

// Yields the text that follows the column in appendSql(). The text matches close the call opened
// there: contains gives instr(store_fold(t."name"), ?) > 0, and begins-with tests = 1 because
// instr counts positions from 1.
const char* sqlOperator(Predicate::Comparison comparison)
{
    switch (comparison) {
    case Predicate::Comparison::Equal: return " = ?";
    case Predicate::Comparison::Less: return " < ?";
    case Predicate::Comparison::LessOrEqual: return " <= ?";
    case Predicate::Comparison::Greater: return " > ?";
    case Predicate::Comparison::GreaterOrEqual: return " >= ?";
    case Predicate::Comparison::BeginsWithIgnoringCase: return ") = 1"; // after "instr(folded, ?"
    case Predicate::Comparison::ContainsIgnoringCase: return ") > 0";
    }
    return " = ?";
}

bool isTextMatch(Predicate::Comparison comparison)
{
    return comparison == Predicate::Comparison::BeginsWithIgnoringCase ||
           comparison == Predicate::Comparison::ContainsIgnoringCase;
}

// Only the sign of order counts, as compareValues(stored, value) returns it: a negative one
// satisfies Less and LessOrEqual. Text matches have no order, and matches() sends them to
// textMatches() instead.
bool holds(Predicate::Comparison comparison, int order)
{
    switch (comparison) {
    case Predicate::Comparison::Equal: return order == 0;
    case Predicate::Comparison::Less: return order < 0;
    case Predicate::Comparison::LessOrEqual: return order <= 0;
    case Predicate::Comparison::Greater: return order > 0;
    case Predicate::Comparison::GreaterOrEqual: return order >= 0;
    case Predicate::Comparison::BeginsWithIgnoringCase:
    case Predicate::Comparison::ContainsIgnoringCase: return false;
    }
    return false;
}

bool textMatches(Predicate::Comparison comparison, const foundation::Value& stored, const std::string& folded)
{
    // The empty check is needed because find() with an empty text returns 0, which would count as
    // a match on any string; appendSql() writes 0 for the same case.
    if (!stored.string() || folded.empty())
        return false;
    auto at = foldCase(*stored.string()).find(folded);
    return comparison == Predicate::Comparison::BeginsWithIgnoringCase ? at == 0 : at != std::string::npos;
}

} // namespace

// Splits the key at its first dot: "subcategory.mapArea" becomes relationship "subcategory" and
// key "mapArea", while a key without a dot leaves the relationship empty. Whatever follows the
// first dot, further dots included, is later looked up as one attribute name.
Predicate Predicate::compare(std::string key, Comparison comparison, foundation::Value value)
{
    Predicate predicate;
    predicate.m_kind = Kind::Compare;
    predicate.m_comparison = comparison;
    if (auto dot = key.find('.'); dot != std::string::npos) {
        predicate.m_relationship = key.substr(0, dot);
        key.erase(0, dot + 1);
    }
    predicate.m_key = std::move(key);
    predicate.m_values.push_back(std::move(value));
    return predicate;
}

Predicate Predicate::equal(std::string key, foundation::Value value)
{
    return compare(std::move(key), Comparison::Equal, std::move(value));
}

Predicate Predicate::less(std::string key, foundation::Value value)
{
    return compare(std::move(key), Comparison::Less, std::move(value));
}

Predicate Predicate::lessOrEqual(std::string key, foundation::Value value)
{
    return compare(std::move(key), Comparison::LessOrEqual, std::move(value));
}

Predicate Predicate::greater(std::string key, foundation::Value value)
{
    return compare(std::move(key), Comparison::Greater, std::move(value));
}

Predicate Predicate::greaterOrEqual(std::string key, foundation::Value value)
{
    return compare(std::move(key), Comparison::GreaterOrEqual, std::move(value));
}

// Folds the text once here, so that neither the SQL nor the in-memory match has to fold it again
// per record.
Predicate Predicate::beginsWithIgnoringCase(std::string key, std::string_view text)
{
    return compare(std::move(key), Comparison::BeginsWithIgnoringCase, foldCase(text));
}

Predicate Predicate::containsIgnoringCase(std::string key, std::string_view text)
{
    return compare(std::move(key), Comparison::ContainsIgnoringCase, foldCase(text));
}

Predicate Predicate::in(std::string key, std::vector<foundation::Value> values)
{
    // Used for the key split alone; the placeholder value is replaced by the list, which may be
    // empty.
    Predicate predicate = compare(std::move(key), Comparison::Equal, {});
    predicate.m_kind = Kind::In;
    predicate.m_values = std::move(values);
    return predicate;
}

Predicate Predicate::allOf(std::vector<Predicate> terms)
{
    Predicate predicate;
    predicate.m_kind = Kind::And;
    predicate.m_terms = std::move(terms);
    return predicate;
}

Predicate Predicate::anyOf(std::vector<Predicate> terms)
{
    Predicate predicate;
    predicate.m_kind = Kind::Or;
    predicate.m_terms = std::move(terms);
    return predicate;
}

// Walks the tree left to right and pushes a parameter for each question mark it writes, so
// parameters must be bound in the order they stand. On an error, sql and parameters keep what was
// appended up to then, so the caller has to discard both.
std::expected<void, foundation::Error> Predicate::appendSql(const Model& model, const EntityDescription& entity,
                                                            std::string& sql,
                                                            std::vector<const foundation::Value*>& parameters) const
{
    switch (m_kind) {
    case Kind::All:
        sql += "1";
        return {};
    case Kind::And:
    case Kind::Or: {
        // Empty parentheses would not be valid SQL, so an empty group becomes a constant, equal to
        // what all_of and any_of give for no terms in matches().
        if (m_terms.empty()) {
            sql += m_kind == Kind::And ? "1" : "0";
            return {};
        }
        sql += "(";
        for (std::size_t i = 0; i < m_terms.size(); ++i) {
            if (i > 0)
                sql += m_kind == Kind::And ? " AND " : " OR ";
            if (auto appended = m_terms[i].appendSql(model, entity, sql, parameters); !appended)
                return appended;
        }
        sql += ")";
        return {};
    }
    case Kind::Compare:
    case Kind::In:
        break;
    }

    // The key's owner: the entity itself, or the partner of a to-one relationship, whose value is
    // read by a subquery on the relationship's link table (empty without a partner).
    const EntityDescription* owner = &entity;
    const RelationshipLink* link = nullptr;
    if (!m_relationship.empty()) {
        auto relationship = entity.relationshipIndex(m_relationship);
        if (!relationship || entity.relationships()[*relationship].cardinality != Cardinality::ToOne)
            return std::unexpected(makeError(ErrorCode::UnknownKey,
                                             entity.name() + " has no to-one relationship \"" + m_relationship + "\""));
        link = &entity.link(*relationship);
        owner = &model.entities()[link->destination];
    }
    auto index = owner->attributeIndex(m_key);
    if (!index)
        return std::unexpected(makeError(ErrorCode::UnknownKey, owner->name() + " has no attribute \"" + m_key + "\""));
    AttributeType type = owner->attributes()[*index].type;
    if (m_kind == Kind::Compare && isTextMatch(m_comparison) && type != AttributeType::Text)
        return std::unexpected(makeError(ErrorCode::ValueType, owner->name() + "." + m_key + " is not text"));
    for (const auto& value : m_values)
        if (!fitsType(value, type))
            return std::unexpected(makeError(ErrorCode::ValueType, owner->name() + "." + m_key +
                                                                       " is compared with a value that is not " +
                                                                       typeName(type)));

    // t is the alias that Schema's SELECT and COUNT statements give the entity's table, and the
    // condition depends on it.
    std::string column = "t." + Schema::quote(m_key);
    if (link) {
        // Which link column holds this entity's row depends on its side of the pair. From the
        // source side, "subcategory.mapArea" reads p."mapArea" through l."dst" where l."src"
        // equals t."_pk"; without a link row the subquery is NULL, just as keyValue() returns an
        // empty value.
        const char* self = link->isSource ? "\"src\"" : "\"dst\"";
        const char* other = link->isSource ? "\"dst\"" : "\"src\"";
        column = "(SELECT p." + Schema::quote(m_key) + " FROM " + Schema::quote(link->table) + " l JOIN " +
                 Schema::quote(owner->name()) + " p ON p.\"_pk\" = l." + other + " WHERE l." + self +
                 " = t.\"_pk\" LIMIT 1)";
    }
    // Equality with null is written as IS NULL, since = NULL is never true in SQL; a range against
    // null becomes 0 and binds nothing. Through a relationship, IS NULL also matches records
    // without a partner.
    if (m_kind == Kind::Compare) {
        const auto& value = m_values.front();
        if (isTextMatch(m_comparison)) {
            if (value.stringValue().empty())
                sql += "0";
            else {
                sql += "instr(store_fold(" + column + "), ?" + sqlOperator(m_comparison);
                parameters.push_back(&value);
            }
        } else if (value.isNull())
            sql += m_comparison == Comparison::Equal ? column + " IS NULL" : std::string("0");
        else {
            sql += column + sqlOperator(m_comparison);
            parameters.push_back(&value);
        }
        return {};
    }
    // Null entries are dropped, so {1, null, 3} gives IN (?, ?) with two parameters. A list that
    // is empty or holds just nulls becomes 0.
    std::string marks;
    for (const auto& value : m_values)
        if (!value.isNull()) {
            marks += marks.empty() ? "?" : ", ?";
            parameters.push_back(&value);
        }
    sql += marks.empty() ? std::string("0") : column + " IN (" + marks + ")";
    return {};
}

// Terms test the same record, so they get the same entity. Duplicates are kept: two terms on one
// relationship add its destination twice.
void Predicate::collectPartnerEntities(const EntityDescription& entity, std::vector<std::size_t>& entities) const
{
    for (const auto& term : m_terms)
        term.collectPartnerEntities(entity, entities);
    if (m_relationship.empty())
        return;
    if (auto relationship = entity.relationshipIndex(m_relationship))
        entities.push_back(entity.link(*relationship).destination);
}

foundation::Value Predicate::keyValue(Object& object) const
{
    if (m_relationship.empty())
        return object.value(m_key);
    auto partner = object.relatedOne(m_relationship);
    return partner ? partner->value(m_key) : foundation::Value();
}

// Gives a plain yes or no where SQL could give NULL; as there is no negation, a NULL condition and
// a false one both leave the record out.
bool Predicate::matches(Object& object) const
{
    switch (m_kind) {
    case Kind::All:
        return true;
    case Kind::And:
        return std::all_of(m_terms.begin(), m_terms.end(), [&](const Predicate& term) { return term.matches(object); });
    case Kind::Or:
        return std::any_of(m_terms.begin(), m_terms.end(), [&](const Predicate& term) { return term.matches(object); });
    case Kind::Compare: {
        auto stored = keyValue(object);
        const auto& value = m_values.front();
        if (isTextMatch(m_comparison))
            return textMatches(m_comparison, stored, value.stringValue());
        // Null is settled before compareValues() is reached: an empty attribute satisfies equality
        // with null and no other comparison.
        if (value.isNull())
            return m_comparison == Comparison::Equal && stored.isNull();
        return !stored.isNull() && holds(m_comparison, compareValues(stored, value));
    }
    case Kind::In: {
        auto stored = keyValue(object);
        return !stored.isNull() && std::any_of(m_values.begin(), m_values.end(), [&](const foundation::Value& value) {
            return !value.isNull() && compareValues(stored, value) == 0;
        });
    }
    }
    return false;
}

} // namespace store
