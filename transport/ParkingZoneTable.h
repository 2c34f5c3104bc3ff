#pragma once
// The parking zones with their last known prices: the 13 positions of the phone screen (a zone's
// position is its number; 8 and 9 hold no zone, 12 is short-term parking), filled from the operator's
// price list or, after a failure, from the prices the store kept. Main thread only; a plain object
// owned by the screen or view that shows the prices.

#include "core/ParkingInfoPoint.h"
#include "transport/ProxyDelegate.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ProxyService;
class SoapRequest;

// A price service reply: rows of (field, text) pairs in the reply's field order.
using ParkingReplyRow = ProxyRow;
using ParkingReplyRows = std::vector<ProxyRow>;

class ParkingZoneTable {
public:
    static constexpr std::size_t PositionCount = 13;
    static constexpr std::size_t ShortTermPosition = 12;
    static constexpr std::string_view Facility = "0007001";
    static constexpr int PriceListStartRecord = 0;
    static constexpr int PriceListMaxLimit = 10;
    // What a zone shows before any price came.
    static constexpr std::string_view NoPrice = "-";

    // Where the last received prices are kept. `save` writes one zone; `load` gives every kept zone
    // (its name in `mTitle`, its five prices) in no set order.
    struct Store {
        std::function<void(const ParkingInfoPoint&)> save;
        std::function<std::vector<ParkingInfoPoint>()> load;
        // The phone's Parking_ZoneiPhone records.
        static Store phone();
        // The tablet's Parking_Zone records (zone, type, access and the five prices); P11, which the
        // tablet does not show, is not kept.
        static Store tablet();
    };

    // Builds the 13 positions with localized place and distance texts, every price "-".
    explicit ParkingZoneTable(Store store = Store::phone());

    const std::vector<ParkingInfoPoint>& details() const { return mDetails; }
    const ParkingInfoPoint& zone(std::size_t position) const { return mDetails.at(position); }

    // Asks the price-list service for the list (facility "0007001", from record 0, at most 10 rows).
    // The caller counts the request.
    static std::shared_ptr<SoapRequest> requestPriceList(ProxyService& service);

    // A price-list reply: each row with an "Omraade" field prices and stores its zone; a row without
    // one is skipped. A missing price reads "-". An empty list changes nothing. Returns how many
    // zones were priced.
    std::size_t applyPriceList(const ParkingReplyRows& rows);
    // After a failure: every kept zone's five prices, as stored, onto its position; place and
    // distance stay. Zones never kept keep what they show.
    void applyStoredFallback();

    // The zone position of an "Omraade" text: the patterns "P1 ", "P2 ", "P3 ", "P4 ", "P5", "P6 ",
    // "P7", "P10 ", "P11 " tested in that order, the last one found deciding; 0 when none is found.
    static std::size_t zoneForArea(std::string_view area);
    // The zone position of a kept zone name: "P1" ... "P7", "P10", "P11" (no blanks), last found
    // deciding, 0 when none.
    static std::size_t zoneForStoredName(std::string_view name);
    // The localized "parking.distance.walks" filled with the metres.
    static std::string walksText(int metres);
    // A calculator table row's type and access texts for the zone at `position` (outdoor or
    // parking house, and the walk or the shuttle bus); none for P0 and P7, which have neither.
    struct RowTexts {
        std::string type, access;
    };
    static std::optional<RowTexts> calculatorRowTexts(std::size_t position);

private:
    Store mStore;
    std::vector<ParkingInfoPoint> mDetails;
};
