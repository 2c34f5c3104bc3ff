/*
 * Collects entities and turns their named relationships into resolved links. validate() works in
 * two passes: the first numbers the entities and checks their names, the second uses those numbers
 * to fill each entity's links. It stops at the first error, which may leave the links partly
 * built, so the model is usable only after it succeeds.
 */
#include "platform/store/Model.h"

#include "platform/store/StoreError.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace store {

namespace {

// Names end up as quoted SQL identifiers; keeping them plain keeps every generated statement simple.
bool isPlainName(std::string_view name)
{
    // The casts matter: the character functions are undefined for negative char values, which
    // bytes above 127 can be.
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front())))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

foundation::Error invalid(std::string text)
{
    return makeError(ErrorCode::InvalidModel, std::move(text));
}

std::expected<void, foundation::Error> checkNames(const EntityDescription& entity)
{
    if (!isPlainName(entity.name()))
        return std::unexpected(invalid("bad entity name \"" + entity.name() + "\""));
    // Object::setValue() records a change as one bit of a 64-bit mask, so attribute 63 takes the
    // last bit.
    if (entity.attributes().size() > 64)
        return std::unexpected(invalid(entity.name() + " has more than 64 attributes"));
    // Attributes and relationships share this set, so a relationship cannot repeat an attribute's
    // name either. The views point into the entity's own strings, which do not change during the
    // check.
    std::set<std::string_view> seen;
    for (const auto& attribute : entity.attributes())
        if (!isPlainName(attribute.name) || !seen.insert(attribute.name).second)
            return std::unexpected(invalid("bad or repeated name " + entity.name() + "." + attribute.name));
    for (const auto& relationship : entity.relationships())
        if (!isPlainName(relationship.name) || !seen.insert(relationship.name).second)
            return std::unexpected(invalid("bad or repeated name " + entity.name() + "." + relationship.name));
    for (const auto& index : entity.indexes())
        for (const auto& key : index)
            if (!entity.attributeIndex(key))
                return std::unexpected(invalid("index on unknown attribute " + entity.name() + "." + key));
    return {};
}

} // namespace

Model& Model::add(EntityDescription entity)
{
    m_entities.push_back(std::move(entity));
    return *this;
}

bool Model::setFactory(std::string_view entity, EntityDescription::Factory factory)
{
    for (auto& description : m_entities)
        if (description.name() == entity) {
            description.factory(std::move(factory));
            return true;
        }
    return false;
}

// The pointer leads into the entity vector, so a later add() may leave it dangling.
const EntityDescription* Model::entity(std::string_view name) const
{
    for (const auto& description : m_entities)
        if (description.name() == name)
            return &description;
    return nullptr;
}

std::expected<void, foundation::Error> Model::validate()
{
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < m_entities.size(); ++i) {
        auto& entity = m_entities[i];
        // Every entity has its number before the second pass starts, so a relationship may lead to
        // an entity added after its own.
        entity.m_modelIndex = i;
        if (auto checked = checkNames(entity); !checked)
            return checked;
        if (!names.insert(entity.name()).second)
            return std::unexpected(invalid("repeated entity " + entity.name()));
    }

    for (auto& entity : m_entities) {
        // Clearing first lets a repeated validate() rebuild the links instead of appending a
        // second set. One link is pushed per relationship, in order, so link(i) belongs to
        // relationships()[i].
        entity.m_links.clear();
        for (const auto& relationship : entity.relationships()) {
            std::string where = entity.name() + "." + relationship.name;
            const EntityDescription* destination = this->entity(relationship.destination);
            if (!destination)
                return std::unexpected(invalid(where + " leads to unknown entity " + relationship.destination));
            RelationshipLink link;
            link.destination = destination->modelIndex();
            std::string table = entity.name() + "." + relationship.name;
            if (!relationship.inverse.empty()) {
                link.inverse = destination->relationshipIndex(relationship.inverse);
                if (!link.inverse)
                    return std::unexpected(invalid(where + " has unknown inverse " + relationship.inverse));
                const auto& inverse = destination->relationships()[*link.inverse];
                // Both sides must name each other, since each computes the shared table on its own
                // from the two names.
                if (inverse.inverse != relationship.name || inverse.destination != entity.name())
                    return std::unexpected(invalid(where + " and its inverse do not name each other"));
                // Both sides must agree on one table and on which side is "src": the smaller name.
                std::string other = destination->name() + "." + inverse.name;
                // For Flight.crew and Crew.flight, "Crew.flight" is smaller: the Flight side takes
                // that name and gives up "src", while the Crew side keeps its own. Both arrive at
                // "_rel_Crew.flight".
                if (other < table) {
                    link.isSource = false;
                    table = other;
                }
            }
            link.table = "_rel_" + table;
            entity.m_links.push_back(std::move(link));
        }
    }
    return {};
}

} // namespace store
