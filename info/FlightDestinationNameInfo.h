#pragma once
// A destination's place name (its city or its country) in Norwegian and English, and the one the
// current language shows. A plain value.

#include "platform/foundation/Value.h"

#include <string>

class FlightDestinationNameInfo {
public:
    FlightDestinationNameInfo() = default;
    // From `name_no` and `name_en`; a value that is missing or no text is empty.
    explicit FlightDestinationNameInfo(const foundation::Value& dictionary);

    const std::string& name_no() const { return mName_no; }
    void setName_no(std::string name) { mName_no = std::move(name); }
    const std::string& name_en() const { return mName_en; }
    void setName_en(std::string name) { mName_en = std::move(name); }
    // The Norwegian name when the localized `language` is "no", else the English one; neither
    // stands in for the other when it is empty.
    const std::string& name() const;

    // The stored form: both keys, empty texts for what is missing.
    foundation::Dictionary infoDictionary() const;

private:
    std::string mName_no;
    std::string mName_en;
};
