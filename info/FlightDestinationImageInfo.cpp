/*
 * Reads and writes the two addresses under the same keys, so a stored entry gives back an equal
 * value.
 */
#include "info/FlightDestinationImageInfo.h"

FlightDestinationImageInfo::FlightDestinationImageInfo(const foundation::Value& dictionary)
    : mMainPhone(dictionary["main_phone"].stringValue())
    , mMainTablet(dictionary["main_tablet"].stringValue())
{
}

foundation::Dictionary FlightDestinationImageInfo::infoDictionary() const
{
    return {{"main_phone", mMainPhone}, {"main_tablet", mMainTablet}};
}
