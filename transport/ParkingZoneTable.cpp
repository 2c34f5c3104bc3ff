/*
 * Keeps the place, distance and prices of the parking areas in a table indexed by zone position,
 * where 8 and 9 are blank fillers and 12 is short-term parking. The constructor fills in the fixed
 * texts with no prices. Prices then come from the operator's reply, which also writes each priced
 * zone to the store, or from that store as a fallback. Both ways find the position by searching a
 * name for known patterns. The store is a pair of functions, so phone and tablet share the table
 * but save in different forms.
 */
#include "transport/ParkingZoneTable.h"

#include "core/StorageManager.h"
#include "platform/foundation/LocalizedStrings.h"
#include "transport/ProxyService.h"

#include <optional>
#include <span>

namespace {

using foundation::localizedString;

// Links a piece of text to look for with the index in mDetails that it stands for.
struct Pattern {
    std::string_view text;
    std::size_t position;
};

// The blanks keep "P1 " off the names of P10 and P11; "P5" and "P7" have none, as the operator
// names those areas without one.
constexpr Pattern AreaPatterns[] = {{"P1 ", 1}, {"P2 ", 2}, {"P3 ", 3},   {"P4 ", 4},  {"P5", 5},
                                    {"P6 ", 6}, {"P7", 7},  {"P10 ", 10}, {"P11 ", 11}};
// Stored names are bare titles without a trailing blank, so "P1" also matches inside "P10" and
// "P11". Those two must stay after "P1" for lastMatch to give the right position.
constexpr Pattern StoredNamePatterns[] = {{"P1", 1}, {"P2", 2}, {"P3", 3},   {"P4", 4},  {"P5", 5},
                                          {"P6", 6}, {"P7", 7}, {"P10", 10}, {"P11", 11}};

// Goes through the whole list and lets later matches replace earlier ones. For the stored name
// "P10", "P1" first gives 1 and "P10" then gives 10. Without a match the result is 0, the position
// of P0.
std::size_t lastMatch(std::string_view text, std::span<const Pattern> patterns)
{
    std::size_t position = 0;
    for (const auto& pattern : patterns)
        if (text.find(pattern.text) != std::string_view::npos)
            position = pattern.position;
    return position;
}

// Returns the first entry with this name. No value means the name is absent, while an entry with
// empty text still counts as found. The view points into the row, so use it while the row exists.
std::optional<std::string_view> field(const ParkingReplyRow& row, std::string_view name)
{
    for (const auto& [key, text] : row)
        if (key == name)
            return text;
    return std::nullopt;
}

// "%@,-"; a missing or empty price reads as none.
std::string priceText(const ParkingReplyRow& row, std::string_view name)
{
    auto text = field(row, name);
    if (!text || text->empty())
        return std::string(ParkingZoneTable::NoPrice);
    return std::string(*text) + ",-";
}

// Takes place before distance, but the point stores distance before place, so the two change order
// in the braces.
ParkingInfoPoint makePoint(std::string title, std::string place, std::string distance)
{
    std::string none(ParkingZoneTable::NoPrice);
    return {std::move(title), std::move(distance), std::move(place), none, none, none, none, none};
}

std::string text(const store::ObjectRef& record, std::string_view attribute)
{
    return record->value(attribute).stringValue();
}

// The values must follow the member order of ParkingInfoPoint: access goes to the distance and
// type to the place. No result from the store gives an empty list, and null records are skipped.
std::vector<ParkingInfoPoint> pointsOf(const std::optional<std::vector<store::ObjectRef>>& records)
{
    std::vector<ParkingInfoPoint> points;
    if (!records)
        return points;
    for (const auto& record : *records) {
        if (!record)
            continue;
        points.push_back({text(record, "pZoneName"), text(record, "pAccess"), text(record, "pType"),
                          text(record, "pricePerHour"), text(record, "pricePerDay"), text(record, "pricePer1Week"),
                          text(record, "pricePer2Weeks"), text(record, "pricePer3Weeks")});
    }
    return points;
}

} // namespace

// The functions capture nothing and ask for the storage manager when they are called, not when the
// store is made.
ParkingZoneTable::Store ParkingZoneTable::Store::phone()
{
    return {[](const ParkingInfoPoint& point) { StorageManager::sharedStorageManager().setParkingZoneiPhone(point); },
            [] { return pointsOf(StorageManager::sharedStorageManager().getParkingZonesDetailsiPhone()); }};
}

ParkingZoneTable::Store ParkingZoneTable::Store::tablet()
{
    auto save = [](const ParkingInfoPoint& point) {
        // The tablet has no P11 row, so it keeps no P11 prices either.
        if (point.mTitle == "P11")
            return;
        foundation::Dictionary zone{{"zone", point.mTitle},       {"type", point.mPlace},
                                    {"access", point.mDistance},  {"hour", point.mPerHour},
                                    {"day", point.mPerDay},       {"week1", point.mPerWeek},
                                    {"week2", point.mPerTwoWeek}, {"week3", point.mPerThreeWeek}};
        StorageManager::sharedStorageManager().setParkingZone(foundation::Value(std::move(zone)));
    };
    return {save, [] { return pointsOf(StorageManager::sharedStorageManager().getParkingZonesDetails()); }};
}

ParkingZoneTable::ParkingZoneTable(Store store)
    : mStore(std::move(store))
{
    auto outdoor = localizedString("parking.place.outdoor");
    auto house = localizedString("parking.place.phouse");
    auto shuttle = localizedString("parking.distance.shuttlebus");
    mDetails.reserve(PositionCount);
    mDetails.push_back(makePoint("P0", outdoor, shuttle));
    mDetails.push_back(makePoint("P1", outdoor, walksText(500)));
    for (int zone = 2; zone <= 7; ++zone)
        mDetails.push_back(makePoint("P" + std::to_string(zone), outdoor, shuttle));
    // Two blank entries for positions 8 and 9 keep P10 at index 10, P11 at 11 and short-term at
    // 12. The order of these calls is what makes the positions valid as indexes.
    mDetails.push_back(makePoint("", "", ""));
    mDetails.push_back(makePoint("", "", ""));
    mDetails.push_back(makePoint("P10", house, walksText(50)));
    mDetails.push_back(makePoint("P11", house, walksText(400)));
    mDetails.push_back(makePoint(localizedString("parking.korttidsparkering"), house, ""));
}

// Only hands back the request; the table stays as it is until the reply's rows are given to
// applyPriceList.
std::shared_ptr<SoapRequest> ParkingZoneTable::requestPriceList(ProxyService& service)
{
    return service.authorizeWithQualification(std::string(Facility), PriceListStartRecord, PriceListMaxLimit);
}

// Returns the number of rows applied, not of different zones: two rows for one area count twice
// and the later one wins. Prices missing from a row become NoPrice and do not keep their former
// value.
std::size_t ParkingZoneTable::applyPriceList(const ParkingReplyRows& rows)
{
    std::size_t priced = 0;
    for (const auto& row : rows) {
        // A row naming no area would otherwise land on P0 and overwrite its real prices.
        auto area = field(row, "Omraade");
        if (!area)
            continue;
        auto& zone = mDetails[zoneForArea(*area)];
        zone.mPerHour = priceText(row, "En_time");
        zone.mPerDay = priceText(row, "Per_dogn");
        zone.mPerWeek = priceText(row, "En_uke");
        zone.mPerTwoWeek = priceText(row, "To_uker");
        zone.mPerThreeWeek = priceText(row, "Tre_uker");
        // Saving is optional. It comes after all five prices are set, so the store receives the
        // zone complete and with its prices already formatted.
        if (mStore.save)
            mStore.save(zone);
        ++priced;
    }
    return priced;
}

// Copies prices alone, so title, place and distance stay as the constructor localized them. The
// texts were saved with their ",-" ending and are taken over unchanged.
void ParkingZoneTable::applyStoredFallback()
{
    if (!mStore.load)
        return;
    for (const auto& stored : mStore.load()) {
        auto& zone = mDetails[zoneForStoredName(stored.mTitle)];
        zone.mPerHour = stored.mPerHour;
        zone.mPerDay = stored.mPerDay;
        zone.mPerWeek = stored.mPerWeek;
        zone.mPerTwoWeek = stored.mPerTwoWeek;
        zone.mPerThreeWeek = stored.mPerThreeWeek;
    }
}

std::size_t ParkingZoneTable::zoneForArea(std::string_view area)
{
    return lastMatch(area, AreaPatterns);
}

std::size_t ParkingZoneTable::zoneForStoredName(std::string_view name)
{
    return lastMatch(name, StoredNamePatterns);
}

// Gives type and access texts by zone position, not by table row. Positions without a case, such
// as 0, 7 and 12, give no value, which the caller has to handle.
std::optional<ParkingZoneTable::RowTexts> ParkingZoneTable::calculatorRowTexts(std::size_t position)
{
    const std::string outdoor = localizedString("parking.table.outdoor");
    const std::string house = localizedString("parking.table.phouse");
    switch (position) {
    case 1: return RowTexts{outdoor, walksText(500)};
    case 2: case 3: case 4: case 5: case 6: return RowTexts{outdoor, localizedString("parking.distance.shuttlebus")};
    case 10: return RowTexts{house, walksText(50)};
    case 11: return RowTexts{house, walksText(400)};
    default: return std::nullopt;
    }
}

// Puts the number in place of the first placeholder kind found, once. With 500, a format "%ld m"
// would become "500 m"; a format with none of the four is returned unchanged.
std::string ParkingZoneTable::walksText(int metres)
{
    auto format = localizedString("parking.distance.walks");
    for (std::string_view placeholder : {"%ld", "%d", "%i", "%@"}) {
        auto at = format.find(placeholder);
        if (at != std::string::npos)
            return format.replace(at, placeholder.size(), std::to_string(metres));
    }
    return format;
}
