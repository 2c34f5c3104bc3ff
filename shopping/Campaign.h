#pragma once
// One advertising banner of the agency back-end's campaign list: its texts, banner pictures, link,
// days and where the link opens. Made and filled by CampaignManager; a plain value afterwards, safe
// to read on any thread.

#include "platform/foundation/Date.h"

#include <memory>
#include <optional>
#include <string>

class Campaign {
public:
    // Texts missing from the list, or not texts there, are empty.
    const std::string& name() const { return mName; }
    const std::string& type() const { return mType; }
    const std::string& url() const { return mUrl; }
    const std::string& statsName() const { return mStatsName; }
    const std::string& phoneImage() const { return mPhoneImage; }
    const std::string& tableImage() const { return mTableImage; }
    // Local midnight of the day; nullopt when missing or not a "yyyy-MM-dd" text.
    const std::optional<foundation::Date>& startDate() const { return mStartDate; }
    const std::optional<foundation::Date>& stopDate() const { return mStopDate; }
    // nullopt when missing, null or not a text.
    const std::optional<std::string>& openType() const { return mOpenType; }

    // The link belongs in the system browser: no usable open type, or "external". Otherwise it
    // opens in the app's web view.
    bool isExternalOpenType() const;

    void setName(std::string name) { mName = std::move(name); }
    void setType(std::string type) { mType = std::move(type); }
    void setUrl(std::string url) { mUrl = std::move(url); }
    void setStatsName(std::string statsName) { mStatsName = std::move(statsName); }
    void setPhoneImage(std::string phoneImage) { mPhoneImage = std::move(phoneImage); }
    void setTableImage(std::string tableImage) { mTableImage = std::move(tableImage); }
    void setStartDate(std::optional<foundation::Date> date) { mStartDate = date; }
    void setStopDate(std::optional<foundation::Date> date) { mStopDate = date; }
    void setOpenType(std::optional<std::string> openType) { mOpenType = std::move(openType); }

private:
    std::string mName;
    std::string mType;
    std::string mUrl;
    std::string mStatsName;
    std::string mPhoneImage;
    std::string mTableImage;
    std::optional<foundation::Date> mStartDate;
    std::optional<foundation::Date> mStopDate;
    std::optional<std::string> mOpenType;
};
using CampaignRef = std::shared_ptr<Campaign>;
