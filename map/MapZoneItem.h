#pragma once
// A zone of the terminal (a pier, a hall) from a coded value of the map services; places point to
// it, it keeps no list of them. A record of the map store: used only on the thread of its context.

#include "platform/foundation/Value.h"
#include "platform/store/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class MapZoneItem : public store::Object {
public:
    // Inserts the record of a coded value; nullptr (logged) when the value has no code.
    static std::shared_ptr<MapZoneItem> createWithData(const foundation::Value& data, store::Context& context);

    std::optional<std::int64_t> id() const;
    std::optional<std::string> title() const;
};
using MapZoneItemRef = std::shared_ptr<MapZoneItem>;
