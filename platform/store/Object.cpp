/*
 * Gives access to one record's values and partners. Calls by name resolve to an index and then
 * work on the index. A value change is checked, normalised and stored here, then reported to the
 * context; relationship changes are handed to the context, which updates both sides. Changes are
 * refused once the object is deleted or has left its context, while values can still be read.
 */
#include "platform/store/Object.h"

#include "platform/foundation/Log.h"
#include "platform/store/Context.h"
#include "platform/store/ValueOrder.h"

namespace store {

namespace {

bool sameValue(const foundation::Value& a, const foundation::Value& b)
{
    // Nulls are settled before compareValues() is called: null equals only null.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // The second test keeps a string and a non-string apart even if they compare as equal.
    return compareValues(a, b) == 0 && a.isString() == b.isString();
}

} // namespace

const foundation::Value& Object::value(std::string_view attribute) const
{
    if (auto index = m_entity->attributeIndex(attribute))
        return m_values[*index];
    foundation::logError("store::Object::value", m_entity->name() + " has no attribute \"" + std::string(attribute) + "\"");
    return foundation::Value::null();
}

const foundation::Value& Object::value(std::size_t attribute) const
{
    return attribute < m_values.size() ? m_values[attribute] : foundation::Value::null();
}

void Object::setValue(std::string_view attribute, foundation::Value value)
{
    if (auto index = m_entity->attributeIndex(attribute))
        return setValue(*index, std::move(value));
    foundation::logError("store::Object::setValue",
                         m_entity->name() + " has no attribute \"" + std::string(attribute) + "\"");
}

void Object::setValue(std::size_t attribute, foundation::Value value)
{
    if (!canChange("store::Object::setValue"))
        return;
    if (attribute >= m_values.size()) {
        foundation::logError("store::Object::setValue", m_entity->name() + " has no attribute " + std::to_string(attribute));
        return;
    }
    const auto& description = m_entity->attributes()[attribute];
    if (!fitsType(value, description.type)) {
        foundation::logError("store::Object::setValue", m_entity->name() + "." + description.name + " takes a " +
                                                            typeName(description.type) + " value");
        return;
    }
    // One representation in memory and on disk, so that a reread record equals what was written.
    if (value.isBool())
        value = foundation::Value(value.boolValue() ? 1 : 0);
    // An equal value leaves the record unmarked. Comparing after the conversion above means that
    // setting true over a stored 1 is no change.
    if (sameValue(m_values[attribute], value))
        return;
    m_values[attribute] = std::move(value);
    // Attribute 3 sets bit 3, adding 8 to the mask. The 1 is widened first because shifting a
    // plain int could not reach attribute 63. An inserted object records no bits.
    if (!m_inserted)
        m_changedAttributes |= std::uint64_t(1) << attribute;
    m_context->noteChanged(*this);
}

std::optional<std::size_t> Object::relationshipFor(std::string_view relationship, const char* method) const
{
    auto index = m_entity->relationshipIndex(relationship);
    if (!index)
        foundation::logError(method, m_entity->name() + " has no relationship \"" + std::string(relationship) + "\"");
    return index;
}

bool Object::canChange(const char* method) const
{
    // Both tests are needed: an object whose deletion is not yet saved still has its context.
    if (m_context && !m_deleted)
        return true;
    foundation::logError(method, m_entity->name() + " object is " + (m_deleted ? "deleted" : "not in a context"));
    return false;
}

std::vector<ObjectRef> Object::related(std::string_view relationship)
{
    auto index = relationshipFor(relationship, "store::Object::related");
    if (!index || !m_context || m_deleted)
        return {};
    // Learning other saves can take this very object out of its context, so the state is tested
    // again before m_context is used.
    m_context->catchUp();
    if (!m_context || m_deleted) // another save deleted it
        return {};
    m_context->loadRelation(*this, *index);
    std::vector<ObjectRef> partners;
    partners.reserve(m_relations[*index].members.size());
    // Partners marked deleted may still be in the loaded list and are left out. The list holds raw
    // pointers, so callers get shared references that keep the partners alive.
    for (Object* member : m_relations[*index].members)
        if (!member->m_deleted)
            partners.push_back(member->shared_from_this());
    return partners;
}

ObjectRef Object::relatedOne(std::string_view relationship)
{
    auto partners = related(relationship);
    // On a to-many relationship this gives the first partner in the list that is not deleted.
    return partners.empty() ? nullptr : partners.front();
}

void Object::addRelated(std::string_view relationship, const ObjectRef& other)
{
    auto index = relationshipFor(relationship, "store::Object::addRelated");
    // A null partner is not stopped here but passed on to relate(), unlike in removeRelated().
    if (index && canChange("store::Object::addRelated"))
        m_context->relate(*this, *index, other.get());
}

void Object::removeRelated(std::string_view relationship, const ObjectRef& other)
{
    auto index = relationshipFor(relationship, "store::Object::removeRelated");
    // The order counts: `other` is tested before it is dereferenced, canChange() ensures there is
    // a context to call, and accepts() approves the partner before unlink() runs.
    if (index && other && canChange("store::Object::removeRelated") && m_context->accepts(*this, *index, *other))
        m_context->unlink(*this, *index, *other);
}

void Object::setRelatedOne(std::string_view relationship, const ObjectRef& other)
{
    auto index = relationshipFor(relationship, "store::Object::setRelatedOne");
    if (!index || !canChange("store::Object::setRelatedOne"))
        return;
    // Without this test, passing nullptr for a to-many relationship would reach unlinkAll() below.
    if (m_entity->relationships()[*index].cardinality != Cardinality::ToOne) {
        foundation::logError("store::Object::setRelatedOne", m_entity->name() + "." + std::string(relationship) + " is to-many");
        return;
    }
    if (other)
        m_context->relate(*this, *index, other.get());
    else
        m_context->unlinkAll(*this, *index);
}

} // namespace store
