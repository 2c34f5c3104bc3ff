/*
 * Builds an entity through chained calls and looks its parts up by name. Attributes and
 * relationships are numbered in the order they were added, and objects index their values by those
 * numbers. Names and index keys go in unchecked here; Model::validate() checks them.
 */
#include "platform/store/EntityDescription.h"

#include "platform/store/Object.h"

namespace store {

EntityDescription::EntityDescription(std::string name) : m_name(std::move(name)) {}

EntityDescription& EntityDescription::attribute(std::string name, AttributeType type)
{
    m_attributes.push_back({std::move(name), type});
    return *this;
}

EntityDescription& EntityDescription::relationship(RelationshipDescription relationship)
{
    m_relationships.push_back(std::move(relationship));
    return *this;
}

EntityDescription& EntityDescription::index(std::vector<std::string> attributes)
{
    m_indexes.push_back(std::move(attributes));
    return *this;
}

EntityDescription& EntityDescription::factory(Factory factory)
{
    m_factory = std::move(factory);
    return *this;
}

std::optional<std::size_t> EntityDescription::attributeIndex(std::string_view name) const
{
    // The returned position is also the attribute's bit number in an object's mask of changed
    // attributes.
    for (std::size_t i = 0; i < m_attributes.size(); ++i)
        if (m_attributes[i].name == name)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> EntityDescription::relationshipIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < m_relationships.size(); ++i)
        if (m_relationships[i].name == name)
            return i;
    return std::nullopt;
}

std::shared_ptr<Object> EntityDescription::makeObject() const
{
    // A factory that returns null falls through to a plain Object, so callers get an object either
    // way.
    if (m_factory)
        if (auto object = m_factory())
            return object;
    return std::make_shared<Object>();
}

} // namespace store
