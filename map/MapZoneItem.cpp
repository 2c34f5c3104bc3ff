/*
 * Turns a coded value into a stored record with the fields "id" and "title", and reads these back
 * as optionals.
 */
#include "map/MapZoneItem.h"

#include "map/MapDataItem.h"
#include "platform/foundation/Log.h"
#include "platform/store/Context.h"

std::shared_ptr<MapZoneItem> MapZoneItem::createWithData(const foundation::Value& data, store::Context& context)
{
    // Checked before the insertion, so a value without a code leaves no record behind in the
    // context.
    auto code = MapDataItem::codeOf(data);
    if (!code) {
        foundation::logError("+[MapZoneItem createWithData:inContext:]", "a coded value without a code");
        return nullptr;
    }
    auto zone = std::dynamic_pointer_cast<MapZoneItem>(context.insert("MapZoneItem"));
    if (!zone)
        return nullptr;
    zone->setValue("id", *code);
    // A name that is not text is skipped without failing the zone.
    if (const foundation::Value& name = data["name"]; name.isString())
        zone->setValue("title", name);
    return zone;
}

std::optional<std::int64_t> MapZoneItem::id() const
{
    const foundation::Value& stored = value("id");
    // Null is tested before the conversion, so a stored code of 0 stays an id and is not mistaken
    // for a missing one.
    return stored.isNull() ? std::nullopt : std::optional<std::int64_t>(stored.integerValue());
}

std::optional<std::string> MapZoneItem::title() const
{
    const std::string* stored = value("title").string();
    return stored ? std::optional<std::string>(*stored) : std::nullopt;
}
