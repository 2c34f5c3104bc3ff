#pragma once
// The cover pictures of a destination: addresses for phones and for tablets. A plain value.

#include "platform/foundation/Value.h"

#include <string>

class FlightDestinationImageInfo {
public:
    FlightDestinationImageInfo() = default;
    // From `main_phone` and `main_tablet`; a value that is missing or no text is empty.
    explicit FlightDestinationImageInfo(const foundation::Value& dictionary);

    const std::string& mainPhone() const { return mMainPhone; }
    void setMainPhone(std::string url) { mMainPhone = std::move(url); }
    const std::string& mainTablet() const { return mMainTablet; }
    void setMainTablet(std::string url) { mMainTablet = std::move(url); }

    // The stored form: both keys, empty texts for what is missing.
    foundation::Dictionary infoDictionary() const;

private:
    std::string mMainPhone;
    std::string mMainTablet;
};
