/*
 * Converts loosely typed service values into 64-bit codes and reads stored attributes back as
 * optionals. Records take their code through codeOf, which relies on integerFromValue, and then
 * write it with setCodedValue. An unusable value gives nullopt at each stage, which callers must
 * tell apart from a real 0.
 */
#include "map/MapDataItem.h"

#include <charconv>
#include <cmath>

std::optional<std::int64_t> MapDataItem::integerFromValue(const foundation::Value& value)
{
    if (value.isInteger())
        return value.integerValue();
    if (value.isReal()) {
        double number = value.doubleValue();
        // 2^63 is the first whole real beyond the range.
        if (!std::isfinite(number) || std::trunc(number) != number || number < -9223372036854775808.0 ||
            number >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    const std::string* text = value.string();
    // Signs and spaces are refused here, so "-5" and " 5" give nullopt, while "007" passes and
    // gives 7.
    if (!text || text->empty() || text->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    std::int64_t number = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    // A run of digits can still be too large: "9223372036854775808" is one past the maximum and is
    // reported as an error.
    if (error != std::errc() || end != text->data() + text->size())
        return std::nullopt;
    return number;
}

std::optional<std::int64_t> MapDataItem::codeOf(const foundation::Value& codedValue)
{
    return integerFromValue(codedValue["code"]);
}

void MapDataItem::setCodedValue(std::int64_t code, const foundation::Value& codedValue)
{
    setValue("id", code);
    const foundation::Value& name = codedValue["name"];
    if (name.isString())
        setValue("title", name);
}

std::optional<std::int64_t> MapDataItem::number(std::string_view attribute) const
{
    // A stored 0 or false is a value of its own; only an unset attribute reads as nullopt.
    const foundation::Value& stored = value(attribute);
    if (stored.isNull())
        return std::nullopt;
    return stored.integerValue();
}

std::optional<bool> MapDataItem::flag(std::string_view attribute) const
{
    const foundation::Value& stored = value(attribute);
    if (stored.isNull())
        return std::nullopt;
    return stored.boolValue();
}

std::optional<std::string> MapDataItem::text(std::string_view attribute) const
{
    const std::string* stored = value(attribute).string();
    return stored ? std::optional<std::string>(*stored) : std::nullopt;
}
