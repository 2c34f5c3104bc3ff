/*
 * Converts the weather service's JSON into an item, and the item into a dictionary for a notice
 * and back. The two readers differ in strictness: a service reply must carry a true `ok` and its
 * temperature may be a number or text, while the dictionary form expects what dictionaryValue()
 * wrote. A missing temperature is kept as an empty optional in both directions, so that it stays
 * distinct from zero.
 */
#include "info/WeatherItem.h"

#include "core/Utils.h"
#include "platform/foundation/Log.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr const char* TemperatureKey = "temperatureNumber";
constexpr const char* ImageUrlKey = "imageUrlString";

// The whole string as one finite number, surrounding blanks allowed; independent of the locale.
std::optional<double> numberInText(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The parse must reach the end of the text: "12abc" stops at the "a" and is refused, " -3.5 "
    // passes as -3.5, and "inf" parses but is refused as not finite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<double> temperature(const foundation::Value& value)
{
    if (value.isInteger() || value.isReal())
        return value.doubleValue();
    if (const std::string* text = value.string())
        return numberInText(*text);
    return std::nullopt;
}

} // namespace

WeatherItem::WeatherItem(std::optional<double> temperatureNumber, std::string imageUrlString)
    : mTemperatureNumber(temperatureNumber)
    , mImageUrlString(std::move(imageUrlString))
{
}

WeatherItemRef WeatherItem::weatherItemFromDictionary(const foundation::Value& dictionary)
{
    const foundation::Value& ok = dictionary["ok"];
    // Must be a boolean; a value of another type is refused, not converted.
    if (!ok.isBool() || !ok.boolValue()) {
        foundation::logError2("+[WeatherItem weatherItemFromDictionary:]", "We can't create empty WeatherItem");
        return nullptr;
    }
    const foundation::Value& weather = dictionary["weather"];
    return std::make_shared<WeatherItem>(temperature(weather["temperature"]), weather["symbol"].stringValue());
}

std::string WeatherItem::temperatureText() const
{
    if (!mTemperatureNumber)
        return {};
    return Utils::temperatureNumberFormatter().string(*mTemperatureNumber) + "°C";
}

foundation::Value WeatherItem::dictionaryValue() const
{
    foundation::Dictionary dictionary{{ImageUrlKey, mImageUrlString}};
    // Left out when empty, so that fromDictionaryValue() finds null under the key and restores an
    // empty temperature instead of 0.
    if (mTemperatureNumber)
        dictionary[TemperatureKey] = *mTemperatureNumber;
    return dictionary;
}

WeatherItemRef WeatherItem::fromDictionaryValue(const foundation::Value& value)
{
    if (!value.isDictionary())
        return nullptr;
    const foundation::Value& number = value[TemperatureKey];
    return std::make_shared<WeatherItem>(number.isNull() ? std::nullopt : std::optional(number.doubleValue()),
                                         value[ImageUrlKey].stringValue());
}
