/*
 * Keeps both names whatever the language and chooses between them only when one is asked for.
 */
#include "info/FlightDestinationNameInfo.h"

#include "platform/foundation/LocalizedStrings.h"

FlightDestinationNameInfo::FlightDestinationNameInfo(const foundation::Value& dictionary)
    : mName_no(dictionary["name_no"].stringValue())
    , mName_en(dictionary["name_en"].stringValue())
{
}

const std::string& FlightDestinationNameInfo::name() const
{
    // The reference points into this object, so it must not outlive it.
    return foundation::localizedString("language") == "no" ? mName_no : mName_en;
}

foundation::Dictionary FlightDestinationNameInfo::infoDictionary() const
{
    return {{"name_no", mName_no}, {"name_en", mName_en}};
}
