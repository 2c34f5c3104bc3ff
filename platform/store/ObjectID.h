#pragma once
// The identity of one record of a store: its entity and row number. A plain value, usable on any
// thread; Context::objectWithID() turns it back into a record of that context. An object inserted
// and not yet saved has a temporary identity (negative row) that only its own context knows; the
// save gives the object its permanent one.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace store {

class ObjectID {
public:
    ObjectID() = default;
    ObjectID(std::string entity, std::int64_t row) : m_entity(std::move(entity)), m_row(row) {}

    const std::string& entity() const { return m_entity; }
    std::int64_t row() const { return m_row; }
    bool isNull() const { return m_row == 0; }
    bool isTemporary() const { return m_row < 0; }

    // "Flight/57": the form used in notices' user info.
    std::string toString() const;
    static std::optional<ObjectID> fromString(std::string_view text);

    auto operator<=>(const ObjectID&) const = default;

private:
    std::string m_entity;
    std::int64_t m_row = 0;
};

} // namespace store
