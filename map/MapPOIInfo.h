#pragma once
// One shop of the operator's shop catalogue: the details a map place links to by its details id
// (name, HTML description, phone, opening hours, absolute product picture addresses).
// Built once from one shop object and never changed: share it freely across threads.

#include "platform/foundation/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MapPOIInfo {
public:
    struct OpeningHour {
        std::string day;
        std::string time;
    };

    // Reads the shop with the configured web site address as its pictures' prefix.
    explicit MapPOIInfo(const foundation::Value& shop);
    // Reads the shop with `webSiteAddress` ("http://host[:port]", no trailing slash) put before its
    // picture paths; empty: only pictures the catalogue gives as whole web addresses.
    MapPOIInfo(const foundation::Value& shop, std::string_view webSiteAddress);

    // Scheme, host and port of the configured operator web site (the "OperatorWebSiteURL" of the
    // configuration, whatever path it names), with no trailing slash; empty when not configured.
    static std::string configuredWebSiteAddress();

    // Unset when the shop's "id" is no whole number or digit string: such a record is dropped.
    std::optional<std::int64_t> poiId;
    std::string name;
    std::string poi_description; // HTML from the catalogue, unchecked: show it only through the safe web view
    std::string phone;
    std::vector<OpeningHour> openingHours;
    std::vector<std::string> images; // in the products' order
    // Declared by the record; the catalogue fills none of them.
    std::string location, type, category, ingress, logoUrl, thumbnailImageUrl, publishDate;

private:
    void parseData(const foundation::Value& shop, std::string_view webSiteAddress);
};

using MapPOIInfoRef = std::shared_ptr<const MapPOIInfo>;
