#pragma once
// The common part of the map store's category, subcategory and place records: a code (or place
// id) and a display name, and the one rule by which the map services' values become codes.
// A record of the map store: used only on the thread of its context.

#include "platform/foundation/Value.h"
#include "platform/store/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class MapDataItem : public store::Object {
public:
    // Empty values read nullopt.
    std::optional<std::int64_t> id() const { return number("id"); }
    std::optional<std::string> title() const { return text("title"); }

    // A code or id from a map service's value: an integer, a whole real, or a string of ASCII
    // digits; nullopt for anything else (null, booleans, fractions, other text, out of range), so
    // that a damaged value never becomes place or code 0.
    static std::optional<std::int64_t> integerFromValue(const foundation::Value& value);
    // The code of a coded value ({"code": number, "name": string}); nullopt when it has none.
    static std::optional<std::int64_t> codeOf(const foundation::Value& codedValue);

protected:
    // `id` from the code, `title` from "name" when that is text (else left unset).
    void setCodedValue(std::int64_t code, const foundation::Value& codedValue);

    std::optional<std::int64_t> number(std::string_view attribute) const;
    std::optional<bool> flag(std::string_view attribute) const;
    std::optional<std::string> text(std::string_view attribute) const;
};
using MapDataItemRef = std::shared_ptr<MapDataItem>;
