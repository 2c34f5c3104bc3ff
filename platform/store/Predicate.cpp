#include "platform/store/Predicate.h"

#include "platform/store/EntityDescription.h"
#include "platform/store/Object.h"
#include "platform/store/Schema.h"
#include "platform/store/StoreError.h"
#include "platform/store/ValueOrder.h"

#include <algorithm>

namespace store {

namespace {

const char* sqlOperator(Predicate::Comparison comparison)
{
    switch (comparison) {
    case Predicate::Comparison::Equal: return " = ?";
    case Predicate::Comparison::Less: return " < ?";
    case Predicate::Comparison::LessOrEqual: return " <= ?";
    case Predicate::Comparison::Greater: return " > ?";
    case Predicate::Comparison::GreaterOrEqual: return " >= ?";
    }
    return " = ?";
}

bool holds(Predicate::Comparison comparison, int order)
{
    switch (comparison) {
    case Predicate::Comparison::Equal: return order == 0;
    case Predicate::Comparison::Less: return order < 0;
    case Predicate::Comparison::LessOrEqual: return order <= 0;
    case Predicate::Comparison::Greater: return order > 0;
    case Predicate::Comparison::GreaterOrEqual: return order >= 0;
    }
    return false;
}

} // namespace

Predicate Predicate::compare(std::string key, Comparison comparison, foundation::Value value)
{
    Predicate predicate;
    predicate.m_kind = Kind::Compare;
    predicate.m_comparison = comparison;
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

Predicate Predicate::in(std::string key, std::vector<foundation::Value> values)
{
    Predicate predicate;
    predicate.m_kind = Kind::In;
    predicate.m_key = std::move(key);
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

std::expected<void, foundation::Error> Predicate::appendSql(const EntityDescription& entity, std::string& sql,
                                                            std::vector<const foundation::Value*>& parameters) const
{
    switch (m_kind) {
    case Kind::All:
        sql += "1";
        return {};
    case Kind::And:
    case Kind::Or: {
        if (m_terms.empty()) {
            sql += m_kind == Kind::And ? "1" : "0";
            return {};
        }
        sql += "(";
        for (std::size_t i = 0; i < m_terms.size(); ++i) {
            if (i > 0)
                sql += m_kind == Kind::And ? " AND " : " OR ";
            if (auto appended = m_terms[i].appendSql(entity, sql, parameters); !appended)
                return appended;
        }
        sql += ")";
        return {};
    }
    case Kind::Compare:
    case Kind::In:
        break;
    }

    auto index = entity.attributeIndex(m_key);
    if (!index)
        return std::unexpected(makeError(ErrorCode::UnknownKey, entity.name() + " has no attribute \"" + m_key + "\""));
    AttributeType type = entity.attributes()[*index].type;
    for (const auto& value : m_values)
        if (!fitsType(value, type))
            return std::unexpected(makeError(ErrorCode::ValueType, entity.name() + "." + m_key + " is compared with a value that is not " +
                                                                       typeName(type)));
    std::string column = "t." + Schema::quote(m_key);
    if (m_kind == Kind::Compare) {
        const auto& value = m_values.front();
        if (value.isNull())
            sql += m_comparison == Comparison::Equal ? column + " IS NULL" : std::string("0");
        else {
            sql += column + sqlOperator(m_comparison);
            parameters.push_back(&value);
        }
        return {};
    }
    std::string marks;
    for (const auto& value : m_values)
        if (!value.isNull()) {
            marks += marks.empty() ? "?" : ", ?";
            parameters.push_back(&value);
        }
    sql += marks.empty() ? std::string("0") : column + " IN (" + marks + ")";
    return {};
}

bool Predicate::matches(const Object& object) const
{
    switch (m_kind) {
    case Kind::All:
        return true;
    case Kind::And:
        return std::all_of(m_terms.begin(), m_terms.end(), [&](const Predicate& term) { return term.matches(object); });
    case Kind::Or:
        return std::any_of(m_terms.begin(), m_terms.end(), [&](const Predicate& term) { return term.matches(object); });
    case Kind::Compare: {
        const auto& stored = object.value(m_key);
        const auto& value = m_values.front();
        if (value.isNull())
            return m_comparison == Comparison::Equal && stored.isNull();
        return !stored.isNull() && holds(m_comparison, compareValues(stored, value));
    }
    case Kind::In: {
        const auto& stored = object.value(m_key);
        return !stored.isNull() && std::any_of(m_values.begin(), m_values.end(), [&](const foundation::Value& value) {
            return !value.isNull() && compareValues(stored, value) == 0;
        });
    }
    }
    return false;
}

} // namespace store
