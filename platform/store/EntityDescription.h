#pragma once
// One entity of a store's model: its attributes (text, number or date), its relationships (to-one
// or to-many, with an inverse and a delete rule), the indexes its queries need, and optionally a
// factory so that the system can use its own record class (`class Flight : public store::Object`).
// Built once before the store opens; read-only, and so safe on any thread, afterwards.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class Object;

enum class AttributeType { Text, Number, Date };
enum class Cardinality { ToOne, ToMany };
enum class DeleteRule { Nullify, Cascade };

struct AttributeDescription {
    std::string name;
    AttributeType type = AttributeType::Text;
};

struct RelationshipDescription {
    std::string name;
    std::string destination;
    Cardinality cardinality = Cardinality::ToMany;
    std::string inverse; // empty: no inverse
    DeleteRule deleteRule = DeleteRule::Nullify;
};

// How a relationship is kept, resolved by Model::validate(): one link table per pair of inverse
// relationships, with the pair's first side (by name) in the "src" column.
struct RelationshipLink {
    std::size_t destination = 0;         // entity index in the model
    std::optional<std::size_t> inverse;  // relationship index in the destination
    std::string table;
    bool isSource = true;                // this side's rows are the table's "src" column
};

class EntityDescription {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;

    explicit EntityDescription(std::string name);

    EntityDescription& attribute(std::string name, AttributeType type);
    EntityDescription& relationship(RelationshipDescription relationship);
    EntityDescription& index(std::vector<std::string> attributes);
    EntityDescription& factory(Factory factory);

    const std::string& name() const { return m_name; }
    std::size_t modelIndex() const { return m_modelIndex; }
    const std::vector<AttributeDescription>& attributes() const { return m_attributes; }
    const std::vector<RelationshipDescription>& relationships() const { return m_relationships; }
    const std::vector<std::vector<std::string>>& indexes() const { return m_indexes; }
    const RelationshipLink& link(std::size_t relationship) const { return m_links[relationship]; }

    std::optional<std::size_t> attributeIndex(std::string_view name) const;
    std::optional<std::size_t> relationshipIndex(std::string_view name) const;

    // A new, unattached object of this entity's class.
    std::shared_ptr<Object> makeObject() const;

private:
    friend class Model;
    std::string m_name;
    std::size_t m_modelIndex = 0;
    std::vector<AttributeDescription> m_attributes;
    std::vector<RelationshipDescription> m_relationships;
    std::vector<RelationshipLink> m_links;
    std::vector<std::vector<std::string>> m_indexes;
    Factory m_factory;
};

} // namespace store
