#pragma once
// A store's object model: its entities by name. Built and validated before the store opens
// (Store::open validates it), then read-only and safe on any thread.

#include "platform/foundation/Error.h"
#include "platform/store/EntityDescription.h"

#include <expected>
#include <string_view>
#include <vector>

namespace store {

class Model {
public:
    Model& add(EntityDescription entity);
    // Lets the system supply its own record class for an entity; false when there is no such entity.
    bool setFactory(std::string_view entity, EntityDescription::Factory factory);

    // Checks names (letters, digits and '_', starting with a letter; unique in their entity), at
    // most 64 attributes per entity, relationship destinations and inverses, and index keys; then
    // resolves how each relationship is kept. Idempotent.
    std::expected<void, foundation::Error> validate();

    const EntityDescription* entity(std::string_view name) const;
    const std::vector<EntityDescription>& entities() const { return m_entities; }

private:
    std::vector<EntityDescription> m_entities;
};

} // namespace store
