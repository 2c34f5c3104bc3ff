#pragma once
// One answer of the weather service: the temperature in degrees Celsius (fractions kept) and the
// address of the weather-symbol picture. A plain value; any thread.

#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class WeatherItem;
using WeatherItemRef = std::shared_ptr<const WeatherItem>;

class WeatherItem {
public:
    WeatherItem() = default;
    WeatherItem(std::optional<double> temperatureNumber, std::string imageUrlString);

    // The item of a reply whose `ok` is true (logged and nullptr otherwise). The temperature is a
    // number, or a string holding one; a value of another type, or a string that is no number,
    // leaves it empty, as does a missing `weather` object.
    static WeatherItemRef weatherItemFromDictionary(const foundation::Value& dictionary);

    const std::optional<double>& temperatureNumber() const { return mTemperatureNumber; }
    // The temperature as the weather views show it ("-3°C"); empty when the reply gave none.
    std::string temperatureText() const;
    // Empty when the reply named no picture.
    const std::string& imageUrlString() const { return mImageUrlString; }

    // The item as a notice carries it, and back (nullptr for anything else).
    foundation::Value dictionaryValue() const;
    static WeatherItemRef fromDictionaryValue(const foundation::Value& value);

private:
    std::optional<double> mTemperatureNumber;
    std::string mImageUrlString;
};
