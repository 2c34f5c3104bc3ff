#pragma once
// A destination as the service describes it and the cache stores it: cover pictures, city names
// and country names. A plain value.

#include "info/FlightDestinationCityInfo.h"
#include "info/FlightDestinationCountryInfo.h"
#include "info/FlightDestinationImageInfo.h"
#include "platform/foundation/Value.h"

class FlightDestinationInfo {
public:
    FlightDestinationInfo() = default;
    // From a reply's `destination` or a stored entry: `images`, `city` and `country`; a part that
    // is missing or not a dictionary has empty fields.
    explicit FlightDestinationInfo(const foundation::Value& dictionary);

    const FlightDestinationImageInfo& imageInfo() const { return mImageInfo; }
    const FlightDestinationCityInfo& cityInfo() const { return mCityInfo; }
    const FlightDestinationCountryInfo& countryInfo() const { return mCountryInfo; }

    // The stored form: exactly `images`, `city` and `country`, each with its two keys, every
    // missing value an empty text, so the entry holds only property-list values.
    foundation::Dictionary infoDictionary() const;

private:
    FlightDestinationImageInfo mImageInfo;
    FlightDestinationCityInfo mCityInfo;
    FlightDestinationCountryInfo mCountryInfo;
};
