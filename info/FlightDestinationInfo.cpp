/*
 * Hands each part of the dictionary to its own class and gathers their stored forms under the same
 * three keys, so both directions must change together.
 */
#include "info/FlightDestinationInfo.h"

FlightDestinationInfo::FlightDestinationInfo(const foundation::Value& dictionary)
    : mImageInfo(dictionary["images"])
    , mCityInfo(dictionary["city"])
    , mCountryInfo(dictionary["country"])
{
}

foundation::Dictionary FlightDestinationInfo::infoDictionary() const
{
    return {{"images", mImageInfo.infoDictionary()},
            {"city", mCityInfo.infoDictionary()},
            {"country", mCountryInfo.infoDictionary()}};
}
