/*
 * Turns a layer's JSON description into a LayerInfo, or into a Malformed error naming the part
 * that was wrong. Null members are tolerated and leave defaults, while members of the wrong type
 * reject the whole description, so no half-read info reaches the caller. Field domains are reduced
 * on the way to a plain list of code and name pairs.
 */
#include "platform/map/LayerInfo.h"

#include "platform/map/MapServiceError.h"
#include "platform/map/ServiceReply.h"

namespace map {

using foundation::Value;

namespace {

std::unexpected<foundation::Error> malformed(std::string_view what)
{
    return std::unexpected(makeMapServiceError(MapServiceErrorCode::Malformed, what));
}

// The pairs of a coded-value domain, null for no such domain, nullopt when mistyped.
std::optional<Value> codedValuesWithJSON(const Value& domain)
{
    if (domain.isNull())
        return Value();
    if (!domain.isDictionary())
        return std::nullopt;
    const Value& type = domain["type"];
    if (!type.isString())
        return std::nullopt;
    // Other kinds of domain are accepted but carry no pairs, so the field reads as if it had no
    // domain.
    if (*type.string() != "codedValue")
        return Value();
    const foundation::Array* pairs = domain["codedValues"].array();
    // The limit is checked before memory is reserved, so an oversized list costs no allocation
    // here.
    if (!pairs || pairs->size() > LayerInfo::MaximumCodedValues)
        return std::nullopt;
    foundation::Array values;
    values.reserve(pairs->size());
    for (const Value& pair : *pairs) {
        auto code = ServiceReply::number(pair["code"]);
        const std::string* name = pair["name"].string();
        if (!code || !name)
            return std::nullopt;
        // The number above only checks the code; the pair keeps the JSON value as it came.
        values.push_back(foundation::Dictionary{{"code", pair["code"]}, {"name", *name}});
    }
    return Value(std::move(values));
}

} // namespace

const Field* LayerInfo::field(std::string_view name) const
{
    // A linear search with an exact, case-sensitive match; the pointer returned goes into this
    // object's fields and lasts only as long as they are unchanged.
    for (const Field& f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

std::expected<LayerInfo, foundation::Error> LayerInfo::infoWithJSON(const Value& json)
{
    LayerInfo info;
    if (!json.isDictionary())
        return malformed("not an object");
    auto id = ServiceReply::integer(json["id"]);
    // Null is told apart from mistyped: a null id passes, but one that is present must read as an
    // integer.
    if (!json["id"].isNull() && !id)
        return malformed("id");
    info.id = id.value_or(0);
    if (!json["name"].isNull() && !json["name"].isString())
        return malformed("name");
    info.name = json["name"].stringValue();
    if (!json["geometryType"].isNull() && !json["geometryType"].isString())
        return malformed("geometryType");
    info.geometryType = json["geometryType"].stringValue();
    if (!json["fields"].isNull()) {
        const foundation::Array* fields = json["fields"].array();
        if (!fields || fields->size() > MaximumFields)
            return malformed("fields");
        for (const Value& field : *fields) {
            const std::string* name = field["name"].string();
            // A field must have a name, while its type may be null; one bad field fails the whole
            // description.
            if (!name || (!field["type"].isNull() && !field["type"].isString()))
                return malformed("fields");
            auto codedValues = codedValuesWithJSON(field["domain"]);
            // Only the first 100 bytes of the name go into the message, which bounds its length.
            if (!codedValues)
                return malformed("domain of " + name->substr(0, 100));
            info.fields.push_back({*name, field["type"].stringValue(), std::move(*codedValues)});
        }
    }
    const Value& extent = json["extent"];
    if (!extent.isNull()) {
        auto envelope = ServiceReply::envelope(extent);
        if (!envelope)
            return malformed("extent");
        info.extent = *envelope;
        if (!extent["spatialReference"].isNull()) {
            // An extent may omit its spatial reference, but one that is given must have an integer
            // wkid.
            auto wkid = ServiceReply::integer(extent["spatialReference"]["wkid"]);
            if (!wkid)
                return malformed("extent");
            info.spatialReference = SpatialReference{*wkid};
        }
    }
    return info;
}

} // namespace map
