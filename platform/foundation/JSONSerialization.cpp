/*
 * Converts between JSON text and Value trees, with nlohmann::json as the stage in between. Reading
 * checks the nesting depth, parses, checks the top-level type and then builds Values through
 * toValue. Writing builds a JSON tree through toJSON, which may refuse a value, and then dumps it.
 * Errors carry code 1 for text that cannot be read, 2 for a value that cannot be written and 3 for
 * the wrong type at the top level.
 */
#include "platform/foundation/JSONSerialization.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace foundation {

namespace {

Error jsonError(long code, std::string description)
{
    return {JSONErrorDomain, code, std::move(description)};
}

// The deepest nesting of arrays and objects in the text, counted outside strings.
int nestingDepth(std::string_view text)
{
    // For [{"a":[1]}] the depth climbs to 1, 2 and 3, so the result is 3. An unmatched closing
    // bracket takes the depth below zero, but the parser rejects such text anyway.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string and brackets after it stay uncounted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Recurses once per level of nesting, which JSONObjectWithData has already limited to MaxDepth.
Value toValue(const nlohmann::json& json)
{
    switch (json.type()) {
    case nlohmann::json::value_t::boolean: return Value(json.get<bool>());
    case nlohmann::json::value_t::number_integer: return Value(json.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
        auto value = json.get<std::uint64_t>();
        // nlohmann parses whole numbers without a minus sign as unsigned. 9223372036854775807
        // still fits the signed type; 9223372036854775808 does not and becomes a real.
        if (value <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            return Value(std::int64_t(value));
        return Value(double(value));
    }
    case nlohmann::json::value_t::number_float: return Value(json.get<double>());
    case nlohmann::json::value_t::string: return Value(json.get_ref<const std::string&>());
    case nlohmann::json::value_t::array: {
        Array array;
        array.reserve(json.size());
        for (const auto& item : json)
            array.push_back(toValue(item));
        return Value(std::move(array));
    }
    case nlohmann::json::value_t::object: {
        Dictionary dictionary;
        for (const auto& [key, item] : json.items())
            dictionary.insert_or_assign(key, toValue(item));
        return Value(std::move(dictionary));
    }
    // JSON null ends up here and becomes a null Value.
    default: return Value();
    }
}

// `depth` counts the arrays and objects around `value`: the writer refuses what the reader would.
std::expected<nlohmann::json, Error> toJSON(const Value& value, int depth = 0)
{
    switch (value.type()) {
    case Value::Type::Null: return nlohmann::json(nullptr);
    case Value::Type::Bool: return nlohmann::json(value.boolValue());
    case Value::Type::Integer: return nlohmann::json(value.integerValue());
    case Value::Type::Real:
        // JSON has no NaN or infinity; writing them as null would lose the number silently.
        if (!std::isfinite(value.doubleValue()))
            return std::unexpected(jsonError(2, "a number that is not finite cannot be written as JSON"));
        return nlohmann::json(value.doubleValue());
    case Value::Type::String: return nlohmann::json(*value.string());
    case Value::Type::Array:
    case Value::Type::Dictionary:
        // The outermost container has depth 0, so the 128th has depth 127 and passes, while a
        // 129th has depth 128 and is refused. This is the same limit nestingDepth sets for
        // reading.
        if (depth >= JSONSerialization::MaxDepth)
            return std::unexpected(jsonError(2, "JSON nested deeper than " + std::to_string(JSONSerialization::MaxDepth)));
        break;
    default: return std::unexpected(jsonError(2, "a value of this type cannot be written as JSON"));
    }
    if (value.isArray()) {
        auto array = nlohmann::json::array();
        for (const Value& item : *value.array()) {
            auto json = toJSON(item, depth + 1);
            // The first item that cannot be written ends the whole conversion; no partial tree is
            // returned.
            if (!json)
                return json;
            array.push_back(std::move(*json));
        }
        return array;
    }
    auto object = nlohmann::json::object();
    for (const auto& [key, item] : *value.dictionary()) {
        auto json = toJSON(item, depth + 1);
        if (!json)
            return json;
        object[key] = std::move(*json);
    }
    return object;
}

bool topLevelFits(const nlohmann::json& json, JSONSerialization::TopLevel top)
{
    switch (top) {
    case JSONSerialization::TopLevel::Container: return json.is_object() || json.is_array();
    case JSONSerialization::TopLevel::Object: return json.is_object();
    case JSONSerialization::TopLevel::Array: return json.is_array();
    case JSONSerialization::TopLevel::Any: return true;
    }
    // Reached only with a value outside the enum.
    return false;
}

} // namespace

std::expected<Value, Error> JSONSerialization::JSONObjectWithData(std::string_view text, TopLevel top)
{
    if (nestingDepth(text) > MaxDepth)
        return std::unexpected(jsonError(1, "JSON nested deeper than " + std::to_string(MaxDepth)));
    // The false turns exceptions off: bad text comes back as a discarded value, tested next.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return std::unexpected(jsonError(1, "not JSON"));
    if (!topLevelFits(json, top))
        return std::unexpected(jsonError(3, "JSON of the wrong type at the top level"));
    return toValue(json);
}

std::expected<std::string, Error> JSONSerialization::dataWithJSONObject(const Value& value)
{
    auto json = toJSON(value);
    if (!json)
        return std::unexpected(json.error());
    // -1 gives text without line breaks or indentation, false leaves non-ASCII characters as
    // UTF-8, and replace writes U+FFFD for invalid bytes where the default handler would throw.
    return json->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace foundation
